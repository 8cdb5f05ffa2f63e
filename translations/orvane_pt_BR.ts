<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>FileFixingPage</name>
    <message>
        <source>Quickly recover files that cannot be shown on local disk, USB drive or SD card.</source>
        <translation>Recupere rapidamente arquivos que não aparecem no disco local, na unidade USB ou no cartão SD.</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>Escolha a unidade:</translation>
    </message>
    <message>
        <source>Show hidden files.</source>
        <translation>Mostrar arquivos ocultos.</translation>
    </message>
    <message>
        <source>Check and fix file system error.</source>
        <translation>Verificar e corrigir erros do disco.</translation>
    </message>
    <message>
        <source>Check file system error and automatically fix file.</source>
        <translation>Verifica o sistema de arquivos e corrige os erros automaticamente.</translation>
    </message>
    <message>
        <source>Remove shortcuts left by viruses</source>
        <translation>Remover atalhos deixados por vírus</translation>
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
        <translation>arquivos e pastas</translation>
    </message>
    <message>
        <source>free space</source>
        <translation>espaço livre</translation>
    </message>
    <message>
        <source>Showing hidden files... 1 entry refused (%1)</source>
        <translation>Mostrando arquivos ocultos... 1 recusado (%1)</translation>
    </message>
    <message>
        <source>Showing hidden files... %1 entries refused (%2)</source>
        <translation>Mostrando arquivos ocultos... %1 recusados (%2)</translation>
    </message>
    <message>
        <source>Showing hidden files... (%1)</source>
        <translation>Mostrando arquivos ocultos... (%1)</translation>
    </message>
    <message>
        <source>Restoring system file marks: %1 of %2 (%3)</source>
        <translation>Restaurando atributos de sistema: %1 de %2 (%3)</translation>
    </message>
    <message>
        <source>stage %1 of %2</source>
        <translation>etapa %1 de %2</translation>
    </message>
    <message>
        <source>stage %1</source>
        <translation>etapa %1</translation>
    </message>
    <message>
        <source>Checking the disk... (%1)</source>
        <translation>Verificando o disco... (%1)</translation>
    </message>
    <message>
        <source>Checking the disk: %1, %2 % (%3)</source>
        <translation>Verificando o disco: %1, %2% (%3)</translation>
    </message>
    <message>
        <source>Checking the disk: %1 (%2)</source>
        <translation>Verificando o disco: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>FileFixingResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>Operação concluída</translation>
    </message>
    <message>
        <source>Operation Not Completed</source>
        <translation>Operação não concluída</translation>
    </message>
    <message>
        <source>Drive Not Found</source>
        <translation>Unidade não encontrada</translation>
    </message>
    <message>
        <source>The chosen drive is no longer there.
Nothing was done: please choose
the drive again.</source>
        <translation>A unidade escolhida não está mais
conectada. Nada foi feito: escolha
a unidade novamente.</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>Unidade alterada</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>A unidade mudou depois que a lista
foi criada, então nada foi feito.
Escolha a unidade novamente.</translation>
    </message>
    <message>
        <source>No option was chosen, so nothing
was done. Tick at least one option.</source>
        <translation>Nenhuma opção foi escolhida, então
nada foi feito. Marque pelo menos uma.</translation>
    </message>
    <message>
        <source>The disk check could not be started.</source>
        <translation>Não foi possível iniciar a verificação.</translation>
    </message>
    <message>
        <source>The disk check stopped unexpectedly.</source>
        <translation>A verificação parou inesperadamente.</translation>
    </message>
    <message>
        <source>The disk check stopped responding.</source>
        <translation>A verificação parou de responder.</translation>
    </message>
    <message>
        <source>The disk check printed without end.</source>
        <translation>A verificação escreveu sem parar.</translation>
    </message>
    <message>
        <source>Windows could not check the drive.</source>
        <translation>O Windows não pôde verificar a unidade.</translation>
    </message>
    <message>
        <source>The disk check gave no report.</source>
        <translation>A verificação não gerou relatório.</translation>
    </message>
    <message>
        <source>Hidden files are visible again.</source>
        <translation>Os arquivos ocultos já estão visíveis.</translation>
    </message>
    <message>
        <source>Hidden files could not be shown.</source>
        <translation>Os arquivos ocultos continuam ocultos.</translation>
    </message>
    <message>
        <source>Close the programs using it and retry.</source>
        <translation>Feche os programas e tente de novo.</translation>
    </message>
    <message>
        <source>If write-protected, use Write Protection.</source>
        <translation>Tente usar &quot;Proteção contra gravação&quot;.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Write Protection</source>
        <translatorcomment>This translation is the Orvane Tandry project&apos;s own work.</translatorcomment>
        <translation>Proteção contra gravação</translation>
    </message>
    <message>
        <source>File Fixing</source>
        <translation>Reparo de arquivos</translation>
    </message>
    <message>
        <source>System Update Management</source>
        <translation>Gestão de atualizações</translation>
    </message>
    <message>
        <source>Launch automatically at login</source>
        <translation>Abrir ao entrar no Windows</translation>
    </message>
    <message>
        <source>Left-click or double-click to show main interface</source>
        <translation>Clique ou clique duas vezes para mostrar a janela principal</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>View</source>
        <translation>Exibir</translation>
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
        <translation>O Orvane Tandry já está em execução.</translation>
    </message>
    <message>
        <source>You must run with administrator privileges.</source>
        <translation>É preciso executar como administrador.</translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>Operation is in progress. Please wait a moment...</source>
        <translation>Operação em andamento. Aguarde um momento...</translation>
    </message>
</context>
<context>
    <name>ToolPageResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>Operação concluída</translation>
    </message>
    <message>
        <source>Please click the button below to view.</source>
        <translation>Clique no botão abaixo para exibir.</translation>
    </message>
    <message>
        <source>Another Operation Running</source>
        <translation>Outra operação em curso</translation>
    </message>
    <message>
        <source>Another operation is running on
this PC, so nothing was done. Please
try again when it has finished.</source>
        <translation>Outra operação está em andamento
neste computador, então nada foi feito.
Tente novamente quando ela terminar.</translation>
    </message>
</context>
<context>
    <name>UpdatePage</name>
    <message>
        <source>Easily disable/enable Windows Automatic Updates.</source>
        <translation>Desative ou ative facilmente as atualizações automáticas do Windows.</translation>
    </message>
    <message>
        <source>Keep automatic updates off</source>
        <translation>Manter as atualizações desativadas</translation>
    </message>
    <message>
        <source>Across restarts only with &quot;Launch automatically at login&quot;.</source>
        <translation>Após reiniciar, só se &quot;Abrir ao entrar no Windows&quot; estiver marcado.</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desativar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Feito</translation>
    </message>
    <message>
        <source>Not done</source>
        <translation>Não feito</translation>
    </message>
    <message>
        <source>Windows switched automatic updates back on</source>
        <translation>O Windows reativou as atualizações automáticas</translation>
    </message>
    <message>
        <source>&quot;Disable&quot; on System Update Management switches them off again.</source>
        <translation>&quot;Desativar&quot; em &quot;Gestão de atualizações&quot; as desativa de novo.</translation>
    </message>
    <message>
        <source>Windows switched updates back on; they were switched off again.</source>
        <translation>O Windows reativou as atualizações; elas foram desativadas de novo.</translation>
    </message>
    <message>
        <source>Windows switched updates back on; switching them off again did not fully work.</source>
        <translation>O Windows reativou as atualizações; não foi possível desativá-las por completo.</translation>
    </message>
    <message>
        <source>Orvane Tandry switched them off again.</source>
        <translation>O Orvane Tandry as desativou de novo.</translation>
    </message>
    <message>
        <source>Orvane Tandry could not switch them all off again.</source>
        <translation>O Orvane Tandry não conseguiu desativá-las todas de novo.</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Ativar</translation>
    </message>
</context>
<context>
    <name>UpdateResult</name>
    <message>
        <source>Update Medic stops at the next restart.</source>
        <translation>O Update Medic vai parar ao reiniciar.</translation>
    </message>
    <message>
        <source>Windows may switch updates back on.</source>
        <translation>O Windows pode reativar as atualizações.</translation>
    </message>
    <message>
        <source>starting the service</source>
        <translation>iniciar o serviço</translation>
    </message>
    <message>
        <source>stopping the service</source>
        <translation>parar o serviço</translation>
    </message>
    <message>
        <source>its start type</source>
        <translation>tipo de início</translation>
    </message>
    <message>
        <source>the policy</source>
        <translation>política</translation>
    </message>
    <message>
        <source>Not done:</source>
        <translation>Não feito:</translation>
    </message>
    <message>
        <source>Operation Completed</source>
        <translation>Operação concluída</translation>
    </message>
    <message>
        <source>Automatic Updates have been enabled.</source>
        <translation>Atualizações automáticas ativadas.</translation>
    </message>
    <message>
        <source>Automatic Updates have been disabled.</source>
        <translation>Atualizações automáticas desativadas.</translation>
    </message>
    <message>
        <source>Automatic Updates Still Off</source>
        <translation>Ainda desativadas</translation>
    </message>
    <message>
        <source>Automatic Updates Still On</source>
        <translation>Ainda ativadas</translation>
    </message>
    <message>
        <source>Automatic Updates could not be enabled.</source>
        <translation>As atualizações não foram ativadas.</translation>
    </message>
    <message>
        <source>Automatic Updates could not be disabled.</source>
        <translation>As atualizações não foram desativadas.</translation>
    </message>
    <message>
        <source>Automatic Updates Partly On</source>
        <translation>Ativação parcial</translation>
    </message>
    <message>
        <source>Automatic Updates Partly Off</source>
        <translation>Desativação parcial</translation>
    </message>
    <message>
        <source>Automatic Updates are partly enabled.</source>
        <translation>Atualizações ativadas em parte.</translation>
    </message>
    <message>
        <source>Automatic Updates are partly disabled.</source>
        <translation>Atualizações desativadas em parte.</translation>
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
        <translation>inicialização</translation>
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
        <translation>desativado</translation>
    </message>
    <message>
        <source>start type unknown</source>
        <translation>início desconhecido</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>parado</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>iniciando</translation>
    </message>
    <message>
        <source>stopping</source>
        <translation>parando</translation>
    </message>
    <message>
        <source>running</source>
        <translation>em execução</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>pausado</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sem resposta</translation>
    </message>
    <message>
        <source>Update service: %1, %2</source>
        <translation>Windows Update: %1, %2</translation>
    </message>
    <message>
        <source>Update Medic: not on this system</source>
        <translation>Update Medic: não existe neste sistema</translation>
    </message>
    <message>
        <source>Update Medic: %1 from the next restart</source>
        <translation>Update Medic: %1 ao reiniciar</translation>
    </message>
    <message>
        <source>Update Medic: %1</source>
        <translation>Update Medic: %1</translation>
    </message>
    <message>
        <source>Policy: automatic updates off</source>
        <translation>Política: atualizações desativadas</translation>
    </message>
    <message>
        <source>Policy: automatic updates on</source>
        <translation>Política: atualizações ativadas</translation>
    </message>
    <message>
        <source>the update service runs</source>
        <translation>o serviço de atualização está em execução</translation>
    </message>
    <message>
        <source>its start type is no longer disabled</source>
        <translation>o tipo de início não está mais desativado</translation>
    </message>
    <message>
        <source>the policy is off</source>
        <translation>a política não está mais ativa</translation>
    </message>
    <message>
        <source>Update Medic is enabled</source>
        <translation>o Update Medic está ativado</translation>
    </message>
    <message>
        <source>Windows switched updates back on: %1. &quot;Disable&quot; switches them off again.</source>
        <translation>O Windows reativou as atualizações: %1. &quot;Desativar&quot; as desativa de novo.</translation>
    </message>
</context>
<context>
    <name>VirusCleanup</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n arquivo</numerusform>
            <numerusform>%n arquivos</numerusform>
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
        <translation>Restaurar os arquivos colocados em quarentena em:</translation>
    </message>
</context>
<context>
    <name>VirusCleanupResult</name>
    <message numerus="yes">
        <source>%n shortcut(s)</source>
        <translation>
            <numerusform>%n atalho</numerusform>
            <numerusform>%n atalhos</numerusform>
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
        <translation> e </translation>
    </message>
    <message>
        <source>Your files are in the folder with a blank name in %1\.</source>
        <translation>Seus arquivos estão na pasta sem nome em %1\.</translation>
    </message>
    <message>
        <source>Your files are visible again.</source>
        <translation>Seus arquivos estão visíveis de novo.</translation>
    </message>
    <message numerus="yes">
        <source>%1 left by a virus were moved to quarantine.</source>
        <extracomment>%1 lists what was moved: &quot;3 shortcuts, 1 script and autorun.inf&quot;.</extracomment>
        <translation>
            <numerusform>%1 de um vírus foi para a quarentena.</numerusform>
            <numerusform>%1 de um vírus foram para a quarentena.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) left by a virus were moved to quarantine.</source>
        <translation>
            <numerusform>%n item deixado por um vírus foi colocado em quarentena.</numerusform>
            <numerusform>%n itens deixados por um vírus foram colocados em quarentena.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was moved: drive is read-only.</source>
        <translation>Nada movido: unidade somente leitura.</translation>
    </message>
    <message>
        <source>Some virus files could not be moved.</source>
        <translation>Nem todo arquivo de vírus foi movido.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) are back where they were.</source>
        <translation>
            <numerusform>%n arquivo voltou ao lugar.</numerusform>
            <numerusform>%n arquivos voltaram ao lugar.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was put back: something now</source>
        <translation>Nada foi restaurado: agora há algo</translation>
    </message>
    <message>
        <source>stands at %1</source>
        <translation>em %1</translation>
    </message>
    <message>
        <source>and at %1 more places.</source>
        <translation>e em mais %1 lugares.</translation>
    </message>
    <message>
        <source>The quarantined files do not match
their record: nothing was put back.</source>
        <translation>Os arquivos da quarentena não são os
esperados: nada foi restaurado.</translation>
    </message>
    <message>
        <source>The drive is not there or refuses
writing. Insert it and try again.</source>
        <translation>A unidade não está conectada ou recusa
gravação. Conecte-a e tente de novo.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) were put back.</source>
        <translation>
            <numerusform>%n arquivo foi restaurado.</numerusform>
            <numerusform>%n arquivos foram restaurados.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to Restore</source>
        <translation>Nada para restaurar</translation>
    </message>
    <message>
        <source>The quarantine holds no files.</source>
        <translation>A quarentena não tem arquivos.</translation>
    </message>
    <message>
        <source>Nothing Restored</source>
        <translation>Nada restaurado</translation>
    </message>
    <message>
        <source>Restore Completed</source>
        <translation>Restauração concluída</translation>
    </message>
    <message>
        <source>Restore Not Completed</source>
        <translation>Restauração incompleta</translation>
    </message>
</context>
<context>
    <name>WriteProtectionPage</name>
    <message>
        <source>Safely disable/enable Write Protection.</source>
        <translation>Desative ou ative a proteção contra gravação com segurança.</translation>
    </message>
    <message>
        <source>Please make sure &quot;Switch&quot; on USB drive or SD card is disabled.</source>
        <translation>Verifique se a trava da unidade USB ou do cartão SD está desativada.</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>Escolha a unidade:</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desativar</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Ativar</translation>
    </message>
</context>
<context>
    <name>WriteProtectionResult</name>
    <message>
        <source>Write Protection Still On</source>
        <translation>Proteção ainda ativada</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>Unidade alterada</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>A unidade mudou depois que a lista
foi criada, então nada foi feito.
Escolha a unidade novamente.</translation>
    </message>
    <message>
        <source>Nothing Was Done</source>
        <translation>Nada foi feito</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
is a folder or a special file, so
nothing was run. Please remove it.</source>
        <translation>change_attrib.txt ao lado do programa
é uma pasta ou um arquivo especial,
então nada foi executado. Exclua-o.</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
could not be replaced, so nothing
was run. Please remove it.</source>
        <translation>change_attrib.txt ao lado do programa
não pôde ser substituído, então nada
foi executado. Exclua-o.</translation>
    </message>
    <message>
        <source>The disk script could not be written
beside the program, so nothing
was run.</source>
        <translation>O script de disco não pôde ser gravado
ao lado do programa, então nada
foi executado.</translation>
    </message>
    <message>
        <source>Write Protection Not Set</source>
        <translation>Proteção não ativada</translation>
    </message>
    <message>
        <source>Files on the drive are still in use.
Close what uses the drive, or
remove and re-insert it.</source>
        <translation>Há arquivos da unidade em uso.
Feche o que estiver usando a unidade
ou remova-a e conecte-a de novo.</translation>
    </message>
    <message>
        <source>The drive still takes writing.
Please re-insert it and try again.</source>
        <translation>A unidade ainda aceita gravação.
Reconecte-a e tente novamente.</translation>
    </message>
    <message>
        <source>The system policy StorageDevicePolicies
WriteProtect makes USB drives read-only.
A change applies at the next plug-in.</source>
        <translation>A política StorageDevicePolicies
WriteProtect impede a gravação em USB.
A mudança vale na próxima conexão.</translation>
    </message>
    <message>
        <source>A system policy makes removable
disks read-only: the value Deny_Write
of RemovableStorageDevices.</source>
        <translation>Uma política torna os discos removíveis
somente leitura: o valor Deny_Write
de RemovableStorageDevices.</translation>
    </message>
    <message>
        <source>A BitLocker policy makes drives
without BitLocker read-only: the
value RDVDenyWriteAccess of FVE.</source>
        <translation>Uma política do BitLocker torna as
unidades sem BitLocker somente leitura:
o valor RDVDenyWriteAccess de FVE.</translation>
    </message>
    <message>
        <source>Its lock switch or the drive itself
refuses writing. Slide the switch
and re-insert the drive.</source>
        <translation>A trava ou a própria unidade impede
a gravação. Deslize a trava e
reconecte a unidade.</translation>
    </message>
    <message>
        <source>The drive still refuses writing.
Please re-insert it and try again.</source>
        <translation>A unidade ainda recusa gravação.
Reconecte-a e tente novamente.</translation>
    </message>
</context>
</TS>
