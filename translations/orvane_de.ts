<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>FileFixingPage</name>
    <message>
        <source>Quickly recover files that cannot be shown on local disk, USB drive or SD card.</source>
        <translation>SD-Karte, USB-Laufwerk oder lokaler Datenträger: unsichtbare Dateien schnell wiederherstellen.</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>Laufwerk wählen:</translation>
    </message>
    <message>
        <source>Show hidden files.</source>
        <translation>Ausgeblendete Dateien anzeigen.</translation>
    </message>
    <message>
        <source>Check and fix file system error.</source>
        <translation>Dateisystemfehler suchen und beheben.</translation>
    </message>
    <message>
        <source>Check file system error and automatically fix file.</source>
        <translation>Sucht Dateisystemfehler und behebt sie automatisch.</translation>
    </message>
    <message>
        <source>Remove shortcuts left by viruses</source>
        <translation>Verknüpfungen von Viren entfernen</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Reparieren</translation>
    </message>
</context>
<context>
    <name>FileFixingProgress</name>
    <message>
        <source>files and folders</source>
        <translation>Dateien und Ordner</translation>
    </message>
    <message>
        <source>free space</source>
        <translation>freier Speicher</translation>
    </message>
    <message>
        <source>Showing hidden files... 1 entry refused (%1)</source>
        <translation>Dateien einblenden... 1 Eintrag abgelehnt (%1)</translation>
    </message>
    <message>
        <source>Showing hidden files... %1 entries refused (%2)</source>
        <translation>Dateien einblenden... %1 Einträge abgelehnt (%2)</translation>
    </message>
    <message>
        <source>Showing hidden files... (%1)</source>
        <translation>Dateien einblenden... (%1)</translation>
    </message>
    <message>
        <source>Restoring system file marks: %1 of %2 (%3)</source>
        <translation>Systemattribute wiederherstellen: %1 von %2 (%3)</translation>
    </message>
    <message>
        <source>stage %1 of %2</source>
        <translation>Phase %1 von %2</translation>
    </message>
    <message>
        <source>stage %1</source>
        <translation>Phase %1</translation>
    </message>
    <message>
        <source>Checking the disk... (%1)</source>
        <translation>Datenträger wird geprüft... (%1)</translation>
    </message>
    <message>
        <source>Checking the disk: %1, %2 % (%3)</source>
        <translation>Datenträger wird geprüft: %1, %2 % (%3)</translation>
    </message>
    <message>
        <source>Checking the disk: %1 (%2)</source>
        <translation>Datenträger wird geprüft: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>FileFixingResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>Vorgang abgeschlossen</translation>
    </message>
    <message>
        <source>Operation Not Completed</source>
        <translation>Vorgang unvollständig</translation>
    </message>
    <message>
        <source>Drive Not Found</source>
        <translation>Laufwerk nicht gefunden</translation>
    </message>
    <message>
        <source>The chosen drive is no longer there.
Nothing was done: please choose
the drive again.</source>
        <translation>Das gewählte Laufwerk ist nicht mehr da.
Es wurde nichts getan. Bitte wählen
Sie das Laufwerk erneut.</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>Laufwerk geändert</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>Das Laufwerk hat sich seit dem Einlesen
geändert, daher wurde nichts getan.
Bitte wählen Sie das Laufwerk erneut.</translation>
    </message>
    <message>
        <source>No option was chosen, so nothing
was done. Tick at least one option.</source>
        <translation>Keine Option gewählt, nichts getan.
Bitte wählen Sie mindestens eine Option.</translation>
    </message>
    <message>
        <source>The disk check could not be started.</source>
        <translation>Datenträgerprüfung konnte nicht starten.</translation>
    </message>
    <message>
        <source>The disk check stopped unexpectedly.</source>
        <translation>Datenträgerprüfung brach unerwartet ab.</translation>
    </message>
    <message>
        <source>The disk check stopped responding.</source>
        <translation>Datenträgerprüfung reagiert nicht mehr.</translation>
    </message>
    <message>
        <source>The disk check printed without end.</source>
        <translation>Datenträgerprüfung gab endlos Text aus.</translation>
    </message>
    <message>
        <source>Windows could not check the drive.</source>
        <translation>Windows kann das Laufwerk nicht prüfen.</translation>
    </message>
    <message>
        <source>The disk check gave no report.</source>
        <translation>Datenträgerprüfung gab keinen Bericht.</translation>
    </message>
    <message>
        <source>Hidden files are visible again.</source>
        <translation>Ausgeblendete Dateien sind sichtbar.</translation>
    </message>
    <message>
        <source>Hidden files could not be shown.</source>
        <translation>Dateien ließen sich nicht einblenden.</translation>
    </message>
    <message>
        <source>Close the programs using it and retry.</source>
        <translation>Programme schließen und wiederholen.</translation>
    </message>
    <message>
        <source>If write-protected, use Write Protection.</source>
        <translation>Falls geschützt: „Schreibschutz“ nutzen.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Write Protection</source>
        <translatorcomment>This translation is the Orvane Tandry project&apos;s own work.</translatorcomment>
        <translation>Schreibschutz</translation>
    </message>
    <message>
        <source>File Fixing</source>
        <translation>Dateireparatur</translation>
    </message>
    <message>
        <source>System Update Management</source>
        <translation>Update-Verwaltung</translation>
    </message>
    <message>
        <source>Launch automatically at login</source>
        <translation>Bei Anmeldung automatisch starten</translation>
    </message>
    <message>
        <source>Left-click or double-click to show main interface</source>
        <translation>Klicken oder doppelklicken, um das Hauptfenster anzuzeigen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>View</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>StartupResult</name>
    <message>
        <source>Orvane Tandry is running.</source>
        <translation>Orvane Tandry läuft bereits.</translation>
    </message>
    <message>
        <source>You must run with administrator privileges.</source>
        <translation>Bitte mit Administratorrechten ausführen.</translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>Operation is in progress. Please wait a moment...</source>
        <translation>Vorgang läuft. Bitte einen Moment warten...</translation>
    </message>
</context>
<context>
    <name>ToolPageResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>Vorgang abgeschlossen</translation>
    </message>
    <message>
        <source>Please click the button below to view.</source>
        <translation>Klicken Sie unten auf „Anzeigen“.</translation>
    </message>
    <message>
        <source>Another Operation Running</source>
        <translation>Anderer Vorgang läuft</translation>
    </message>
    <message>
        <source>Another operation is running on
this PC, so nothing was done. Please
try again when it has finished.</source>
        <translation>Auf diesem PC läuft ein anderer Vorgang,
daher wurde nichts getan. Bitte nach
dessen Ende erneut versuchen.</translation>
    </message>
</context>
<context>
    <name>UpdatePage</name>
    <message>
        <source>Easily disable/enable Windows Automatic Updates.</source>
        <translation>Automatische Updates einfach deaktivieren/aktivieren.</translation>
    </message>
    <message>
        <source>Keep automatic updates off</source>
        <translation>Updates deaktiviert halten</translation>
    </message>
    <message>
        <source>Across restarts only with &quot;Launch automatically at login&quot;.</source>
        <translation>Über Neustarts hinweg nur mit „Bei Anmeldung automatisch starten“.</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Not done</source>
        <translation>Nicht erledigt</translation>
    </message>
    <message>
        <source>Windows switched automatic updates back on</source>
        <translation>Windows hat automatische Updates wieder aktiviert</translation>
    </message>
    <message>
        <source>&quot;Disable&quot; on System Update Management switches them off again.</source>
        <translation>„Deaktivieren“ unter „Update-Verwaltung“ schaltet sie wieder aus.</translation>
    </message>
    <message>
        <source>Windows switched updates back on; they were switched off again.</source>
        <translation>Windows hat Updates wieder aktiviert; sie wurden erneut deaktiviert.</translation>
    </message>
    <message>
        <source>Windows switched updates back on; switching them off again did not fully work.</source>
        <translation>Windows hat Updates wieder aktiviert; das erneute Deaktivieren gelang nicht ganz.</translation>
    </message>
    <message>
        <source>Orvane Tandry switched them off again.</source>
        <translation>Orvane Tandry hat sie wieder deaktiviert.</translation>
    </message>
    <message>
        <source>Orvane Tandry could not switch them all off again.</source>
        <translation>Orvane Tandry konnte nicht alle wieder deaktivieren.</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
</context>
<context>
    <name>UpdateResult</name>
    <message>
        <source>Update Medic stops at the next restart.</source>
        <translation>Update Medic stoppt beim Neustart.</translation>
    </message>
    <message>
        <source>Windows may switch updates back on.</source>
        <translation>Windows kann Updates wieder aktivieren.</translation>
    </message>
    <message>
        <source>starting the service</source>
        <translation>Dienst starten</translation>
    </message>
    <message>
        <source>stopping the service</source>
        <translation>Dienst beenden</translation>
    </message>
    <message>
        <source>its start type</source>
        <translation>Starttyp</translation>
    </message>
    <message>
        <source>the policy</source>
        <translation>Richtlinie</translation>
    </message>
    <message>
        <source>Not done:</source>
        <translation>Nicht erledigt:</translation>
    </message>
    <message>
        <source>Operation Completed</source>
        <translation>Vorgang abgeschlossen</translation>
    </message>
    <message>
        <source>Automatic Updates have been enabled.</source>
        <translation>Automatische Updates sind aktiviert.</translation>
    </message>
    <message>
        <source>Automatic Updates have been disabled.</source>
        <translation>Automatische Updates sind deaktiviert.</translation>
    </message>
    <message>
        <source>Automatic Updates Still Off</source>
        <translation>Updates noch deaktiviert</translation>
    </message>
    <message>
        <source>Automatic Updates Still On</source>
        <translation>Updates noch aktiviert</translation>
    </message>
    <message>
        <source>Automatic Updates could not be enabled.</source>
        <translation>Updates ließen sich nicht aktivieren.</translation>
    </message>
    <message>
        <source>Automatic Updates could not be disabled.</source>
        <translation>Updates ließen sich nicht deaktivieren.</translation>
    </message>
    <message>
        <source>Automatic Updates Partly On</source>
        <translation>Updates teils aktiviert</translation>
    </message>
    <message>
        <source>Automatic Updates Partly Off</source>
        <translation>Updates teils deaktiviert</translation>
    </message>
    <message>
        <source>Automatic Updates are partly enabled.</source>
        <translation>Updates sind nur teilweise aktiviert.</translation>
    </message>
    <message>
        <source>Automatic Updates are partly disabled.</source>
        <translation>Updates sind nur teilweise deaktiviert.</translation>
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
        <translation>Boot</translation>
    </message>
    <message>
        <source>system</source>
        <translation>System</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manuell</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>deaktiviert</translation>
    </message>
    <message>
        <source>start type unknown</source>
        <translation>Starttyp unbekannt</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>beendet</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>wird gestartet</translation>
    </message>
    <message>
        <source>stopping</source>
        <translation>wird beendet</translation>
    </message>
    <message>
        <source>running</source>
        <translation>wird ausgeführt</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>Update service: %1, %2</source>
        <translation>Update-Dienst: %1, %2</translation>
    </message>
    <message>
        <source>Update Medic: not on this system</source>
        <translation>Update Medic: nicht vorhanden</translation>
    </message>
    <message>
        <source>Update Medic: %1 from the next restart</source>
        <translation>Update Medic: ab dem nächsten Neustart %1</translation>
    </message>
    <message>
        <source>Update Medic: %1</source>
        <translation>Update Medic: %1</translation>
    </message>
    <message>
        <source>Policy: automatic updates off</source>
        <translation>Richtlinie: automatische Updates aus</translation>
    </message>
    <message>
        <source>Policy: automatic updates on</source>
        <translation>Richtlinie: automatische Updates an</translation>
    </message>
    <message>
        <source>the update service runs</source>
        <translation>der Update-Dienst läuft</translation>
    </message>
    <message>
        <source>its start type is no longer disabled</source>
        <translation>sein Starttyp ist nicht mehr deaktiviert</translation>
    </message>
    <message>
        <source>the policy is off</source>
        <translation>die Richtlinie ist aus</translation>
    </message>
    <message>
        <source>Update Medic is enabled</source>
        <translation>Update Medic ist aktiviert</translation>
    </message>
    <message>
        <source>Windows switched updates back on: %1. &quot;Disable&quot; switches them off again.</source>
        <translation>Windows hat Updates wieder aktiviert: %1. „Deaktivieren“ schaltet sie wieder aus.</translation>
    </message>
</context>
<context>
    <name>VirusCleanup</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation>Wiederherstellen...</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Put back the files moved to quarantine on:</source>
        <translation>Dateien aus der Quarantäne wiederherstellen:</translation>
    </message>
</context>
<context>
    <name>VirusCleanupResult</name>
    <message numerus="yes">
        <source>%n shortcut(s)</source>
        <translation>
            <numerusform>%n Verknüpfung</numerusform>
            <numerusform>%n Verknüpfungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n script(s)</source>
        <translation>
            <numerusform>%n Skript</numerusform>
            <numerusform>%n Skripte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n program(s)</source>
        <translation>
            <numerusform>%n Programm</numerusform>
            <numerusform>%n Programme</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Your files are in the folder with a blank name in %1\.</source>
        <translation>Ihre Dateien sind im Ordner mit leerem Namen in %1\.</translation>
    </message>
    <message>
        <source>Your files are visible again.</source>
        <translation>Ihre Dateien sind wieder sichtbar.</translation>
    </message>
    <message numerus="yes">
        <source>%1 left by a virus were moved to quarantine.</source>
        <extracomment>%1 lists what was moved: &quot;3 shortcuts, 1 script and autorun.inf&quot;.</extracomment>
        <translation>
            <numerusform>Virusdateien in Quarantäne verschoben: %1.</numerusform>
            <numerusform>Virusdateien in Quarantäne verschoben: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) left by a virus were moved to quarantine.</source>
        <translation>
            <numerusform>%n Virusdatei wurde in Quarantäne verschoben.</numerusform>
            <numerusform>%n Virusdateien wurden in Quarantäne verschoben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was moved: drive is read-only.</source>
        <translation>Nichts verschoben: Laufwerk nur lesbar.</translation>
    </message>
    <message>
        <source>Some virus files could not be moved.</source>
        <translation>Nicht alle Virusdateien verschoben.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) are back where they were.</source>
        <translation>
            <numerusform>%n Datei ist wieder an ihrem Platz.</numerusform>
            <numerusform>%n Dateien sind wieder an ihrem Platz.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was put back: something now</source>
        <translation>Nichts wiederhergestellt. Schon belegt:</translation>
    </message>
    <message>
        <source>stands at %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>and at %1 more places.</source>
        <translation>und %1 weitere Stellen.</translation>
    </message>
    <message>
        <source>The quarantined files do not match
their record: nothing was put back.</source>
        <translation>Die Dateien in Quarantäne passen nicht
zum Protokoll: nichts wiederhergestellt.</translation>
    </message>
    <message>
        <source>The drive is not there or refuses
writing. Insert it and try again.</source>
        <translation>Laufwerk fehlt oder ist schreibgeschützt.
Bitte einstecken und erneut versuchen.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) were put back.</source>
        <translation>
            <numerusform>%n Datei wurde wiederhergestellt.</numerusform>
            <numerusform>%n Dateien wurden wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to Restore</source>
        <translation>Nichts wiederherzustellen</translation>
    </message>
    <message>
        <source>The quarantine holds no files.</source>
        <translation>Die Quarantäne enthält keine Dateien.</translation>
    </message>
    <message>
        <source>Nothing Restored</source>
        <translation>Nichts wiederhergestellt</translation>
    </message>
    <message>
        <source>Restore Completed</source>
        <translation>Wiederherstellung beendet</translation>
    </message>
    <message>
        <source>Restore Not Completed</source>
        <translation>Teils wiederhergestellt</translation>
    </message>
</context>
<context>
    <name>WriteProtectionPage</name>
    <message>
        <source>Safely disable/enable Write Protection.</source>
        <translation>Schreibschutz sicher deaktivieren/aktivieren.</translation>
    </message>
    <message>
        <source>Please make sure &quot;Switch&quot; on USB drive or SD card is disabled.</source>
        <translation>Bitte den Sperrschalter an SD-Karte oder USB-Laufwerk ausschalten.</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>Laufwerk wählen:</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
</context>
<context>
    <name>WriteProtectionResult</name>
    <message>
        <source>Write Protection Still On</source>
        <translation>Schreibschutz noch aktiv</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>Laufwerk geändert</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>Das Laufwerk hat sich seit dem Einlesen
geändert, daher wurde nichts getan.
Bitte wählen Sie das Laufwerk erneut.</translation>
    </message>
    <message>
        <source>Nothing Was Done</source>
        <translation>Nichts ausgeführt</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
is a folder or a special file, so
nothing was run. Please remove it.</source>
        <translation>change_attrib.txt neben dem Programm
ist ein Ordner oder eine Sonderdatei;
nichts wurde ausgeführt. Bitte entfernen.</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
could not be replaced, so nothing
was run. Please remove it.</source>
        <translation>change_attrib.txt neben dem Programm
ließ sich nicht ersetzen; nichts wurde
ausgeführt. Bitte die Datei entfernen.</translation>
    </message>
    <message>
        <source>The disk script could not be written
beside the program, so nothing
was run.</source>
        <translation>Das Datenträger-Skript ließ sich neben
dem Programm nicht speichern; nichts
wurde ausgeführt.</translation>
    </message>
    <message>
        <source>Write Protection Not Set</source>
        <translation>Nicht schreibgeschützt</translation>
    </message>
    <message>
        <source>Files on the drive are still in use.
Close what uses the drive, or
remove and re-insert it.</source>
        <translation>Dateien auf dem Laufwerk sind geöffnet.
Bitte Programme schließen oder das
Laufwerk abziehen und neu einstecken.</translation>
    </message>
    <message>
        <source>The drive still takes writing.
Please re-insert it and try again.</source>
        <translation>Das Laufwerk ist noch beschreibbar.
Neu einstecken und erneut versuchen.</translation>
    </message>
    <message>
        <source>The system policy StorageDevicePolicies
WriteProtect makes USB drives read-only.
A change applies at the next plug-in.</source>
        <translation>Systemrichtlinie StorageDevicePolicies
WriteProtect: USB-Laufwerke nur lesbar.
Änderung gilt beim nächsten Einstecken.</translation>
    </message>
    <message>
        <source>A system policy makes removable
disks read-only: the value Deny_Write
of RemovableStorageDevices.</source>
        <translation>Systemrichtlinie: Wechseldatenträger
sind nur lesbar. Wert Deny_Write von
RemovableStorageDevices.</translation>
    </message>
    <message>
        <source>A BitLocker policy makes drives
without BitLocker read-only: the
value RDVDenyWriteAccess of FVE.</source>
        <translation>Eine BitLocker-Richtlinie macht
Laufwerke ohne BitLocker nur lesbar:
der Wert RDVDenyWriteAccess von FVE.</translation>
    </message>
    <message>
        <source>Its lock switch or the drive itself
refuses writing. Slide the switch
and re-insert the drive.</source>
        <translation>Sein Sperrschalter oder das Laufwerk
selbst verhindert Schreiben. Schalter
umlegen und Laufwerk neu einstecken.</translation>
    </message>
    <message>
        <source>The drive still refuses writing.
Please re-insert it and try again.</source>
        <translation>Das Laufwerk ist noch schreibgeschützt.
Neu einstecken und erneut versuchen.</translation>
    </message>
</context>
</TS>
