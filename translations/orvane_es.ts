<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>FileFixingPage</name>
    <message>
        <source>Quickly recover files that cannot be shown on local disk, USB drive or SD card.</source>
        <translation>Recupera rápidamente los archivos que no se ven en el disco local, la unidad USB o la tarjeta SD.</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>Elige la unidad:</translation>
    </message>
    <message>
        <source>Show hidden files.</source>
        <translation>Mostrar archivos ocultos.</translation>
    </message>
    <message>
        <source>Check and fix file system error.</source>
        <translation>Comprobar y reparar errores del disco.</translation>
    </message>
    <message>
        <source>Check file system error and automatically fix file.</source>
        <translation>Comprueba el sistema de archivos y repara automáticamente los errores.</translation>
    </message>
    <message>
        <source>Remove shortcuts left by viruses</source>
        <translation>Quitar accesos directos de virus</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Reparar</translation>
    </message>
</context>
<context>
    <name>FileFixingProgress</name>
    <message>
        <source>files and folders</source>
        <translation>archivos y carpetas</translation>
    </message>
    <message>
        <source>free space</source>
        <translation>espacio libre</translation>
    </message>
    <message>
        <source>Showing hidden files... 1 entry refused (%1)</source>
        <translation>Mostrando archivos ocultos... 1 rechazado (%1)</translation>
    </message>
    <message>
        <source>Showing hidden files... %1 entries refused (%2)</source>
        <translation>Mostrando archivos ocultos... %1 rechazados (%2)</translation>
    </message>
    <message>
        <source>Showing hidden files... (%1)</source>
        <translation>Mostrando archivos ocultos... (%1)</translation>
    </message>
    <message>
        <source>Restoring system file marks: %1 of %2 (%3)</source>
        <translation>Restaurando atributos de sistema: %1 de %2 (%3)</translation>
    </message>
    <message>
        <source>stage %1 of %2</source>
        <translation>fase %1 de %2</translation>
    </message>
    <message>
        <source>stage %1</source>
        <translation>fase %1</translation>
    </message>
    <message>
        <source>Checking the disk... (%1)</source>
        <translation>Comprobando el disco... (%1)</translation>
    </message>
    <message>
        <source>Checking the disk: %1, %2 % (%3)</source>
        <translation>Comprobando el disco: %1, %2 % (%3)</translation>
    </message>
    <message>
        <source>Checking the disk: %1 (%2)</source>
        <translation>Comprobando el disco: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>FileFixingResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>Operación completada</translation>
    </message>
    <message>
        <source>Operation Not Completed</source>
        <translation>Operación no completada</translation>
    </message>
    <message>
        <source>Drive Not Found</source>
        <translation>Unidad no encontrada</translation>
    </message>
    <message>
        <source>The chosen drive is no longer there.
Nothing was done: please choose
the drive again.</source>
        <translation>La unidad elegida ya no está
conectada. No se hizo nada: vuelve
a elegir la unidad.</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>Unidad cambiada</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>La unidad cambió después de crear la
lista, así que no se hizo nada.
Vuelve a elegir la unidad.</translation>
    </message>
    <message>
        <source>No option was chosen, so nothing
was done. Tick at least one option.</source>
        <translation>No se eligió ninguna opción, así que
no se hizo nada. Marca al menos una.</translation>
    </message>
    <message>
        <source>The disk check could not be started.</source>
        <translation>No se pudo iniciar la comprobación.</translation>
    </message>
    <message>
        <source>The disk check stopped unexpectedly.</source>
        <translation>La comprobación se detuvo de repente.</translation>
    </message>
    <message>
        <source>The disk check stopped responding.</source>
        <translation>La comprobación dejó de responder.</translation>
    </message>
    <message>
        <source>The disk check printed without end.</source>
        <translation>La comprobación escribió sin parar.</translation>
    </message>
    <message>
        <source>Windows could not check the drive.</source>
        <translation>Windows no pudo comprobar la unidad.</translation>
    </message>
    <message>
        <source>The disk check gave no report.</source>
        <translation>La comprobación no dio resultados.</translation>
    </message>
    <message>
        <source>Hidden files are visible again.</source>
        <translation>Los archivos ocultos ya están visibles.</translation>
    </message>
    <message>
        <source>Hidden files could not be shown.</source>
        <translation>Los archivos ocultos siguen ocultos.</translation>
    </message>
    <message>
        <source>Close the programs using it and retry.</source>
        <translation>Cierra los programas y vuelve a probar.</translation>
    </message>
    <message>
        <source>If write-protected, use Write Protection.</source>
        <translation>Prueba con &quot;Protección contra escritura&quot;.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Write Protection</source>
        <translatorcomment>This translation is the Orvane Tandry project&apos;s own work.</translatorcomment>
        <translation>Protección contra escritura</translation>
    </message>
    <message>
        <source>File Fixing</source>
        <translation>Reparación de archivos</translation>
    </message>
    <message>
        <source>System Update Management</source>
        <translation>Gestión de actualizaciones</translation>
    </message>
    <message>
        <source>Launch automatically at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Left-click or double-click to show main interface</source>
        <translation>Haz clic o doble clic para mostrar la ventana principal</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>StartupResult</name>
    <message>
        <source>Orvane Tandry is running.</source>
        <translation>Orvane Tandry ya se está ejecutando.</translation>
    </message>
    <message>
        <source>You must run with administrator privileges.</source>
        <translation>Debes ejecutarlo como administrador.</translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>Operation is in progress. Please wait a moment...</source>
        <translation>Operación en curso. Espera un momento...</translation>
    </message>
</context>
<context>
    <name>ToolPageResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>Operación completada</translation>
    </message>
    <message>
        <source>Please click the button below to view.</source>
        <translation>Haz clic en el botón de abajo para ver.</translation>
    </message>
    <message>
        <source>Another Operation Running</source>
        <translation>Otra operación en curso</translation>
    </message>
    <message>
        <source>Another operation is running on
this PC, so nothing was done. Please
try again when it has finished.</source>
        <translation>Hay otra operación en curso en este
equipo, así que no se hizo nada. Vuelve
a intentarlo cuando termine.</translation>
    </message>
</context>
<context>
    <name>UpdatePage</name>
    <message>
        <source>Easily disable/enable Windows Automatic Updates.</source>
        <translation>Desactiva o activa fácilmente las actualizaciones automáticas de Windows.</translation>
    </message>
    <message>
        <source>Keep automatic updates off</source>
        <translation>Mantener las actualizaciones desactivadas</translation>
    </message>
    <message>
        <source>Across restarts only with &quot;Launch automatically at login&quot;.</source>
        <translation>Tras reiniciar, solo si está marcado &quot;Abrir al iniciar sesión&quot;.</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Not done</source>
        <translation>Sin hacer</translation>
    </message>
    <message>
        <source>Windows switched automatic updates back on</source>
        <translation>Windows volvió a activar las actualizaciones automáticas</translation>
    </message>
    <message>
        <source>&quot;Disable&quot; on System Update Management switches them off again.</source>
        <translation>&quot;Desactivar&quot; en &quot;Gestión de actualizaciones&quot; las vuelve a desactivar.</translation>
    </message>
    <message>
        <source>Windows switched updates back on; they were switched off again.</source>
        <translation>Windows volvió a activar las actualizaciones; se han vuelto a desactivar.</translation>
    </message>
    <message>
        <source>Windows switched updates back on; switching them off again did not fully work.</source>
        <translation>Windows volvió a activar las actualizaciones; no se pudieron desactivar del todo.</translation>
    </message>
    <message>
        <source>Orvane Tandry switched them off again.</source>
        <translation>Orvane Tandry las volvió a desactivar.</translation>
    </message>
    <message>
        <source>Orvane Tandry could not switch them all off again.</source>
        <translation>Orvane Tandry no pudo volver a desactivarlas todas.</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
</context>
<context>
    <name>UpdateResult</name>
    <message>
        <source>Update Medic stops at the next restart.</source>
        <translation>Update Medic se detendrá al reiniciar.</translation>
    </message>
    <message>
        <source>Windows may switch updates back on.</source>
        <translation>Las actualizaciones podrían reactivarse.</translation>
    </message>
    <message>
        <source>starting the service</source>
        <translation>iniciar el servicio</translation>
    </message>
    <message>
        <source>stopping the service</source>
        <translation>detener el servicio</translation>
    </message>
    <message>
        <source>its start type</source>
        <translation>tipo de inicio</translation>
    </message>
    <message>
        <source>the policy</source>
        <translation>directiva</translation>
    </message>
    <message>
        <source>Not done:</source>
        <translation>Sin hacer:</translation>
    </message>
    <message>
        <source>Operation Completed</source>
        <translation>Operación completada</translation>
    </message>
    <message>
        <source>Automatic Updates have been enabled.</source>
        <translation>Actualizaciones automáticas activadas.</translation>
    </message>
    <message>
        <source>Automatic Updates have been disabled.</source>
        <translation>Actualizaciones automáticas desactivadas.</translation>
    </message>
    <message>
        <source>Automatic Updates Still Off</source>
        <translation>Siguen desactivadas</translation>
    </message>
    <message>
        <source>Automatic Updates Still On</source>
        <translation>Siguen activadas</translation>
    </message>
    <message>
        <source>Automatic Updates could not be enabled.</source>
        <translation>Las actualizaciones no se activaron.</translation>
    </message>
    <message>
        <source>Automatic Updates could not be disabled.</source>
        <translation>Las actualizaciones no se desactivaron.</translation>
    </message>
    <message>
        <source>Automatic Updates Partly On</source>
        <translation>Activación parcial</translation>
    </message>
    <message>
        <source>Automatic Updates Partly Off</source>
        <translation>Desactivación parcial</translation>
    </message>
    <message>
        <source>Automatic Updates are partly enabled.</source>
        <translation>Actualizaciones activadas en parte.</translation>
    </message>
    <message>
        <source>Automatic Updates are partly disabled.</source>
        <translation>Actualizaciones desactivadas en parte.</translation>
    </message>
    <message>
        <source>,</source>
        <extracomment>After each part of the list of what was not done but the last.</extracomment>
        <translation>,</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>After the last part of the list of what was not done.</extracomment>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>boot</source>
        <translation>arranque</translation>
    </message>
    <message>
        <source>system</source>
        <translation>sistema</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>automático</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manual</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>deshabilitado</translation>
    </message>
    <message>
        <source>start type unknown</source>
        <translation>inicio desconocido</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>detenido</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>iniciando</translation>
    </message>
    <message>
        <source>stopping</source>
        <translation>deteniendo</translation>
    </message>
    <message>
        <source>running</source>
        <translation>en ejecución</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>en pausa</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>Update service: %1, %2</source>
        <translation>Windows Update: %1, %2</translation>
    </message>
    <message>
        <source>Update Medic: not on this system</source>
        <translation>Update Medic: no existe en este sistema</translation>
    </message>
    <message>
        <source>Update Medic: %1 from the next restart</source>
        <translation>Update Medic: %1 al reiniciar</translation>
    </message>
    <message>
        <source>Update Medic: %1</source>
        <translation>Update Medic: %1</translation>
    </message>
    <message>
        <source>Policy: automatic updates off</source>
        <translation>Directiva: actualizaciones desactivadas</translation>
    </message>
    <message>
        <source>Policy: automatic updates on</source>
        <translation>Directiva: actualizaciones activadas</translation>
    </message>
    <message>
        <source>the update service runs</source>
        <translation>el servicio de actualización se ejecuta</translation>
    </message>
    <message>
        <source>its start type is no longer disabled</source>
        <translation>su tipo de inicio ya no es deshabilitado</translation>
    </message>
    <message>
        <source>the policy is off</source>
        <translation>la directiva ya no está activa</translation>
    </message>
    <message>
        <source>Update Medic is enabled</source>
        <translation>Update Medic está habilitado</translation>
    </message>
    <message>
        <source>Windows switched updates back on: %1. &quot;Disable&quot; switches them off again.</source>
        <translation>Windows volvió a activar las actualizaciones: %1. &quot;Desactivar&quot; las vuelve a desactivar.</translation>
    </message>
</context>
<context>
    <name>VirusCleanup</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation>Restaurar...</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Put back the files moved to quarantine on:</source>
        <translation>Restaurar los archivos puestos en cuarentena el:</translation>
    </message>
</context>
<context>
    <name>VirusCleanupResult</name>
    <message numerus="yes">
        <source>%n shortcut(s)</source>
        <translation>
            <numerusform>%n acceso directo</numerusform>
            <numerusform>%n accesos directos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n script(s)</source>
        <translation>
            <numerusform>%n script</numerusform>
            <numerusform>%n scripts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n program(s)</source>
        <translation>
            <numerusform>%n programa</numerusform>
            <numerusform>%n programas</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> and </source>
        <translation> y </translation>
    </message>
    <message>
        <source>Your files are in the folder with a blank name in %1\.</source>
        <translation>Tus archivos están en la carpeta sin nombre de %1\.</translation>
    </message>
    <message>
        <source>Your files are visible again.</source>
        <translation>Tus archivos vuelven a estar visibles.</translation>
    </message>
    <message numerus="yes">
        <source>%1 left by a virus were moved to quarantine.</source>
        <extracomment>%1 lists what was moved: &quot;3 shortcuts, 1 script and autorun.inf&quot;.</extracomment>
        <translation>
            <numerusform>Se puso en cuarentena %1 de un virus.</numerusform>
            <numerusform>Se pusieron en cuarentena %1 de un virus.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) left by a virus were moved to quarantine.</source>
        <translation>
            <numerusform>Se puso en cuarentena %n elemento dejado por un virus.</numerusform>
            <numerusform>Se pusieron en cuarentena %n elementos dejados por un virus.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was moved: drive is read-only.</source>
        <translation>Nada movido: unidad de solo lectura.</translation>
    </message>
    <message>
        <source>Some virus files could not be moved.</source>
        <translation>Quedaron archivos del virus sin mover.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) are back where they were.</source>
        <translation>
            <numerusform>%n archivo volvió a su lugar.</numerusform>
            <numerusform>%n archivos volvieron a su lugar.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was put back: something now</source>
        <translation>No se restauró nada: ahora hay algo</translation>
    </message>
    <message>
        <source>stands at %1</source>
        <translation>en %1</translation>
    </message>
    <message>
        <source>and at %1 more places.</source>
        <translation>y en %1 lugares más.</translation>
    </message>
    <message>
        <source>The quarantined files do not match
their record: nothing was put back.</source>
        <translation>Los archivos en cuarentena no son los
esperados: no se restauró nada.</translation>
    </message>
    <message>
        <source>The drive is not there or refuses
writing. Insert it and try again.</source>
        <translation>La unidad no está o no admite escritura.
Conéctala e inténtalo de nuevo.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) were put back.</source>
        <translation>
            <numerusform>Se restauró %n archivo.</numerusform>
            <numerusform>Se restauraron %n archivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to Restore</source>
        <translation>Nada que restaurar</translation>
    </message>
    <message>
        <source>The quarantine holds no files.</source>
        <translation>La cuarentena no tiene archivos.</translation>
    </message>
    <message>
        <source>Nothing Restored</source>
        <translation>No se restauró nada</translation>
    </message>
    <message>
        <source>Restore Completed</source>
        <translation>Restauración completada</translation>
    </message>
    <message>
        <source>Restore Not Completed</source>
        <translation>Restauración incompleta</translation>
    </message>
</context>
<context>
    <name>WriteProtectionPage</name>
    <message>
        <source>Safely disable/enable Write Protection.</source>
        <translation>Desactiva o activa la protección contra escritura de forma segura.</translation>
    </message>
    <message>
        <source>Please make sure &quot;Switch&quot; on USB drive or SD card is disabled.</source>
        <translation>Comprueba que el interruptor de bloqueo de la unidad USB o tarjeta SD esté desactivado.</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>Elige la unidad:</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
</context>
<context>
    <name>WriteProtectionResult</name>
    <message>
        <source>Write Protection Still On</source>
        <translation>Protección aún activada</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>Unidad cambiada</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>La unidad cambió después de crear la
lista, así que no se hizo nada.
Vuelve a elegir la unidad.</translation>
    </message>
    <message>
        <source>Nothing Was Done</source>
        <translation>No se hizo nada</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
is a folder or a special file, so
nothing was run. Please remove it.</source>
        <translation>change_attrib.txt junto al programa
es una carpeta o un archivo especial:
no se ejecutó nada. Elimínalo.</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
could not be replaced, so nothing
was run. Please remove it.</source>
        <translation>change_attrib.txt junto al programa
no se pudo reemplazar: no se ejecutó
nada. Elimínalo.</translation>
    </message>
    <message>
        <source>The disk script could not be written
beside the program, so nothing
was run.</source>
        <translation>No se pudo escribir el script de disco
junto al programa, así que no se
ejecutó nada.</translation>
    </message>
    <message>
        <source>Write Protection Not Set</source>
        <translation>Protección no activada</translation>
    </message>
    <message>
        <source>Files on the drive are still in use.
Close what uses the drive, or
remove and re-insert it.</source>
        <translation>Hay archivos de la unidad en uso.
Cierra lo que la esté usando o
quítala y vuelve a conectarla.</translation>
    </message>
    <message>
        <source>The drive still takes writing.
Please re-insert it and try again.</source>
        <translation>Aún se puede escribir en la unidad.
Reconéctala e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>The system policy StorageDevicePolicies
WriteProtect makes USB drives read-only.
A change applies at the next plug-in.</source>
        <translation>La directiva StorageDevicePolicies
WriteProtect impide escribir en USB.
Los cambios se aplican al reconectar.</translation>
    </message>
    <message>
        <source>A system policy makes removable
disks read-only: the value Deny_Write
of RemovableStorageDevices.</source>
        <translation>Una directiva deja los discos extraíbles
en solo lectura: el valor Deny_Write
de RemovableStorageDevices.</translation>
    </message>
    <message>
        <source>A BitLocker policy makes drives
without BitLocker read-only: the
value RDVDenyWriteAccess of FVE.</source>
        <translation>Una directiva de BitLocker deja en solo
lectura las unidades sin BitLocker:
el valor RDVDenyWriteAccess de FVE.</translation>
    </message>
    <message>
        <source>Its lock switch or the drive itself
refuses writing. Slide the switch
and re-insert the drive.</source>
        <translation>El interruptor de bloqueo o la propia
unidad impide escribir. Mueve el
interruptor y reconecta la unidad.</translation>
    </message>
    <message>
        <source>The drive still refuses writing.
Please re-insert it and try again.</source>
        <translation>La unidad sigue sin admitir escritura.
Reconéctala e inténtalo de nuevo.</translation>
    </message>
</context>
</TS>
