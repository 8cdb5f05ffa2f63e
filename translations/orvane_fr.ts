<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>FileFixingPage</name>
    <message>
        <source>Quickly recover files that cannot be shown on local disk, USB drive or SD card.</source>
        <translation>Récupérez rapidement les fichiers invisibles sur disque local, clé USB ou carte SD.</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>Choisir le lecteur&#xa0;:</translation>
    </message>
    <message>
        <source>Show hidden files.</source>
        <translation>Afficher les fichiers cachés.</translation>
    </message>
    <message>
        <source>Check and fix file system error.</source>
        <translation>Vérifier et réparer le système de fichiers.</translation>
    </message>
    <message>
        <source>Check file system error and automatically fix file.</source>
        <translation>Recherche les erreurs et les corrige automatiquement.</translation>
    </message>
    <message>
        <source>Remove shortcuts left by viruses</source>
        <translation>Supprimer les raccourcis de virus</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Réparer</translation>
    </message>
</context>
<context>
    <name>FileFixingProgress</name>
    <message>
        <source>files and folders</source>
        <translation>fichiers et dossiers</translation>
    </message>
    <message>
        <source>free space</source>
        <translation>espace libre</translation>
    </message>
    <message>
        <source>Showing hidden files... 1 entry refused (%1)</source>
        <translation>Affichage des fichiers... 1 entrée refusée (%1)</translation>
    </message>
    <message>
        <source>Showing hidden files... %1 entries refused (%2)</source>
        <translation>Affichage des fichiers... %1 entrées refusées (%2)</translation>
    </message>
    <message>
        <source>Showing hidden files... (%1)</source>
        <translation>Affichage des fichiers... (%1)</translation>
    </message>
    <message>
        <source>Restoring system file marks: %1 of %2 (%3)</source>
        <translation>Restauration des attributs&#xa0;: %1 sur %2 (%3)</translation>
    </message>
    <message>
        <source>stage %1 of %2</source>
        <translation>étape %1 sur %2</translation>
    </message>
    <message>
        <source>stage %1</source>
        <translation>étape %1</translation>
    </message>
    <message>
        <source>Checking the disk... (%1)</source>
        <translation>Vérification du disque... (%1)</translation>
    </message>
    <message>
        <source>Checking the disk: %1, %2 % (%3)</source>
        <translation>Vérification du disque&#xa0;: %1, %2&#xa0;% (%3)</translation>
    </message>
    <message>
        <source>Checking the disk: %1 (%2)</source>
        <translation>Vérification du disque&#xa0;: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>FileFixingResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>Opération terminée</translation>
    </message>
    <message>
        <source>Operation Not Completed</source>
        <translation>Opération non terminée</translation>
    </message>
    <message>
        <source>Drive Not Found</source>
        <translation>Lecteur introuvable</translation>
    </message>
    <message>
        <source>The chosen drive is no longer there.
Nothing was done: please choose
the drive again.</source>
        <translation>Le lecteur choisi n&apos;est plus là.
Rien n&apos;a été fait&#xa0;: veuillez choisir
à nouveau le lecteur.</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>Lecteur modifié</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>Le lecteur a changé depuis la création
de la liste&#xa0;: rien n&apos;a été fait.
Veuillez choisir à nouveau le lecteur.</translation>
    </message>
    <message>
        <source>No option was chosen, so nothing
was done. Tick at least one option.</source>
        <translation>Aucune option cochée, rien n&apos;a été fait.
Cochez au moins une option.</translation>
    </message>
    <message>
        <source>The disk check could not be started.</source>
        <translation>La vérification n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>The disk check stopped unexpectedly.</source>
        <translation>La vérification s&apos;est arrêtée subitement.</translation>
    </message>
    <message>
        <source>The disk check stopped responding.</source>
        <translation>La vérification ne répond plus.</translation>
    </message>
    <message>
        <source>The disk check printed without end.</source>
        <translation>La vérification écrivait sans fin.</translation>
    </message>
    <message>
        <source>Windows could not check the drive.</source>
        <translation>Windows n&apos;a pas pu vérifier le lecteur.</translation>
    </message>
    <message>
        <source>The disk check gave no report.</source>
        <translation>La vérification n&apos;a donné aucun rapport.</translation>
    </message>
    <message>
        <source>Hidden files are visible again.</source>
        <translation>Fichiers cachés de nouveau visibles.</translation>
    </message>
    <message>
        <source>Hidden files could not be shown.</source>
        <translation>Les fichiers cachés restent invisibles.</translation>
    </message>
    <message>
        <source>Close the programs using it and retry.</source>
        <translation>Fermez ce qui l&apos;utilise et réessayez.</translation>
    </message>
    <message>
        <source>If write-protected, use Write Protection.</source>
        <translation>Si protégé&#xa0;: «&#xa0;Protection en écriture&#xa0;».</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Write Protection</source>
        <translatorcomment>This translation is the Orvane Tandry project&apos;s own work.</translatorcomment>
        <translation>Protection en écriture</translation>
    </message>
    <message>
        <source>File Fixing</source>
        <translation>Réparation de fichiers</translation>
    </message>
    <message>
        <source>System Update Management</source>
        <translation>Gestion des mises à jour</translation>
    </message>
    <message>
        <source>Launch automatically at login</source>
        <translation>Lancer à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Left-click or double-click to show main interface</source>
        <translation>Cliquez ou double-cliquez pour afficher la fenêtre principale</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>View</source>
        <translation>Afficher</translation>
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
        <translation>Orvane Tandry est déjà ouvert.</translation>
    </message>
    <message>
        <source>You must run with administrator privileges.</source>
        <translation>Droits d&apos;administrateur nécessaires.</translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>Operation is in progress. Please wait a moment...</source>
        <translation>Opération en cours. Veuillez patienter...</translation>
    </message>
</context>
<context>
    <name>ToolPageResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>Opération terminée</translation>
    </message>
    <message>
        <source>Please click the button below to view.</source>
        <translation>Cliquez sur «&#xa0;Afficher&#xa0;» ci-dessous.</translation>
    </message>
    <message>
        <source>Another Operation Running</source>
        <translation>Autre opération en cours</translation>
    </message>
    <message>
        <source>Another operation is running on
this PC, so nothing was done. Please
try again when it has finished.</source>
        <translation>Une autre opération est en cours sur
ce PC&#xa0;: rien n&apos;a été fait. Réessayez
quand elle sera terminée.</translation>
    </message>
</context>
<context>
    <name>UpdatePage</name>
    <message>
        <source>Easily disable/enable Windows Automatic Updates.</source>
        <translation>Désactivez/activez facilement les mises à jour automatiques.</translation>
    </message>
    <message>
        <source>Keep automatic updates off</source>
        <translation>Garder les mises à jour désactivées</translation>
    </message>
    <message>
        <source>Across restarts only with &quot;Launch automatically at login&quot;.</source>
        <translation>Après redémarrage, seulement avec «&#xa0;Lancer à l&apos;ouverture de session&#xa0;».</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fait</translation>
    </message>
    <message>
        <source>Not done</source>
        <translation>Non fait</translation>
    </message>
    <message>
        <source>Windows switched automatic updates back on</source>
        <translation>Windows a réactivé les mises à jour automatiques</translation>
    </message>
    <message>
        <source>&quot;Disable&quot; on System Update Management switches them off again.</source>
        <translation>«&#xa0;Désactiver&#xa0;» dans «&#xa0;Gestion des mises à jour&#xa0;» les désactive de nouveau.</translation>
    </message>
    <message>
        <source>Windows switched updates back on; they were switched off again.</source>
        <translation>Windows a réactivé les mises à jour ; elles ont été de nouveau désactivées.</translation>
    </message>
    <message>
        <source>Windows switched updates back on; switching them off again did not fully work.</source>
        <translation>Windows a réactivé les mises à jour ; la nouvelle désactivation n&apos;a pas entièrement réussi.</translation>
    </message>
    <message>
        <source>Orvane Tandry switched them off again.</source>
        <translation>Orvane Tandry les a de nouveau désactivées.</translation>
    </message>
    <message>
        <source>Orvane Tandry could not switch them all off again.</source>
        <translation>Orvane Tandry n&apos;a pas pu toutes les désactiver de nouveau.</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
</context>
<context>
    <name>UpdateResult</name>
    <message>
        <source>Update Medic stops at the next restart.</source>
        <translation>Update Medic s&apos;arrête au redémarrage.</translation>
    </message>
    <message>
        <source>Windows may switch updates back on.</source>
        <translation>Windows peut réactiver les mises à jour.</translation>
    </message>
    <message>
        <source>starting the service</source>
        <translation>démarrer le service</translation>
    </message>
    <message>
        <source>stopping the service</source>
        <translation>arrêter le service</translation>
    </message>
    <message>
        <source>its start type</source>
        <translation>type de démarrage</translation>
    </message>
    <message>
        <source>the policy</source>
        <translation>stratégie</translation>
    </message>
    <message>
        <source>Not done:</source>
        <translation>Échec&#xa0;:</translation>
    </message>
    <message>
        <source>Operation Completed</source>
        <translation>Opération terminée</translation>
    </message>
    <message>
        <source>Automatic Updates have been enabled.</source>
        <translation>Mises à jour automatiques activées.</translation>
    </message>
    <message>
        <source>Automatic Updates have been disabled.</source>
        <translation>Mises à jour automatiques désactivées.</translation>
    </message>
    <message>
        <source>Automatic Updates Still Off</source>
        <translation>Échec de l&apos;activation</translation>
    </message>
    <message>
        <source>Automatic Updates Still On</source>
        <translation>Échec de la désactivation</translation>
    </message>
    <message>
        <source>Automatic Updates could not be enabled.</source>
        <translation>Impossible d&apos;activer les mises à jour.</translation>
    </message>
    <message>
        <source>Automatic Updates could not be disabled.</source>
        <translation>Impossible de désactiver les mises à jour.</translation>
    </message>
    <message>
        <source>Automatic Updates Partly On</source>
        <translation>Activation partielle</translation>
    </message>
    <message>
        <source>Automatic Updates Partly Off</source>
        <translation>Désactivation partielle</translation>
    </message>
    <message>
        <source>Automatic Updates are partly enabled.</source>
        <translation>Mises à jour partiellement activées.</translation>
    </message>
    <message>
        <source>Automatic Updates are partly disabled.</source>
        <translation>Mises à jour partiellement désactivées.</translation>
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
        <translation>démarrage</translation>
    </message>
    <message>
        <source>system</source>
        <translation>système</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>automatique</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manuel</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>start type unknown</source>
        <translation>démarrage inconnu</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>démarre</translation>
    </message>
    <message>
        <source>stopping</source>
        <translation>s&apos;arrête</translation>
    </message>
    <message>
        <source>running</source>
        <translation>actif</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>suspendu</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sans réponse</translation>
    </message>
    <message>
        <source>Update service: %1, %2</source>
        <translation>Windows Update&#xa0;: %1, %2</translation>
    </message>
    <message>
        <source>Update Medic: not on this system</source>
        <translation>Update Medic&#xa0;: absent de ce système</translation>
    </message>
    <message>
        <source>Update Medic: %1 from the next restart</source>
        <translation>Update Medic&#xa0;: %1 dès le prochain redémarrage</translation>
    </message>
    <message>
        <source>Update Medic: %1</source>
        <translation>Update Medic&#xa0;: %1</translation>
    </message>
    <message>
        <source>Policy: automatic updates off</source>
        <translation>Stratégie&#xa0;: mises à jour désactivées</translation>
    </message>
    <message>
        <source>Policy: automatic updates on</source>
        <translation>Stratégie&#xa0;: mises à jour activées</translation>
    </message>
    <message>
        <source>the update service runs</source>
        <translation>le service Windows Update s&apos;exécute</translation>
    </message>
    <message>
        <source>its start type is no longer disabled</source>
        <translation>son type de démarrage n&apos;est plus désactivé</translation>
    </message>
    <message>
        <source>the policy is off</source>
        <translation>la stratégie est désactivée</translation>
    </message>
    <message>
        <source>Update Medic is enabled</source>
        <translation>Update Medic est activé</translation>
    </message>
    <message>
        <source>Windows switched updates back on: %1. &quot;Disable&quot; switches them off again.</source>
        <translation>Windows a réactivé les mises à jour&#xa0;: %1. «&#xa0;Désactiver&#xa0;» les désactive de nouveau.</translation>
    </message>
</context>
<context>
    <name>VirusCleanup</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation>Restaurer...</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Put back the files moved to quarantine on:</source>
        <translation>Restaurer les fichiers mis en quarantaine sur&#xa0;:</translation>
    </message>
</context>
<context>
    <name>VirusCleanupResult</name>
    <message numerus="yes">
        <source>%n shortcut(s)</source>
        <translation>
            <numerusform>%n raccourci</numerusform>
            <numerusform>%n raccourcis</numerusform>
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
            <numerusform>%n programme</numerusform>
            <numerusform>%n programmes</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>Your files are in the folder with a blank name in %1\.</source>
        <translation>Vos fichiers sont dans le dossier au nom vide de %1\.</translation>
    </message>
    <message>
        <source>Your files are visible again.</source>
        <translation>Vos fichiers sont de nouveau visibles.</translation>
    </message>
    <message numerus="yes">
        <source>%1 left by a virus were moved to quarantine.</source>
        <extracomment>%1 lists what was moved: &quot;3 shortcuts, 1 script and autorun.inf&quot;.</extracomment>
        <translation>
            <numerusform>Fichier de virus mis en quarantaine&#xa0;: %1.</numerusform>
            <numerusform>Fichiers de virus mis en quarantaine&#xa0;: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) left by a virus were moved to quarantine.</source>
        <translation>
            <numerusform>%n fichier de virus a été mis en quarantaine.</numerusform>
            <numerusform>%n fichiers de virus ont été mis en quarantaine.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was moved: drive is read-only.</source>
        <translation>Rien déplacé&#xa0;: lecteur en lecture seule.</translation>
    </message>
    <message>
        <source>Some virus files could not be moved.</source>
        <translation>Certains fichiers de virus sont restés.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) are back where they were.</source>
        <translation>
            <numerusform>%n fichier est de retour à sa place.</numerusform>
            <numerusform>%n fichiers sont de retour à leur place.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was put back: something now</source>
        <translation>Rien n&apos;a été restauré. Déjà occupé&#xa0;:</translation>
    </message>
    <message>
        <source>stands at %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>and at %1 more places.</source>
        <translation>et %1 autres emplacements.</translation>
    </message>
    <message>
        <source>The quarantined files do not match
their record: nothing was put back.</source>
        <translation>Les fichiers en quarantaine diffèrent
de leur relevé&#xa0;: rien n&apos;a été restauré.</translation>
    </message>
    <message>
        <source>The drive is not there or refuses
writing. Insert it and try again.</source>
        <translation>Lecteur absent ou protégé en écriture.
Insérez-le et réessayez.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) were put back.</source>
        <translation>
            <numerusform>%n fichier a été restauré.</numerusform>
            <numerusform>%n fichiers ont été restaurés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to Restore</source>
        <translation>Rien à restaurer</translation>
    </message>
    <message>
        <source>The quarantine holds no files.</source>
        <translation>La quarantaine est vide.</translation>
    </message>
    <message>
        <source>Nothing Restored</source>
        <translation>Rien n&apos;a été restauré</translation>
    </message>
    <message>
        <source>Restore Completed</source>
        <translation>Restauration terminée</translation>
    </message>
    <message>
        <source>Restore Not Completed</source>
        <translation>Restauration incomplète</translation>
    </message>
</context>
<context>
    <name>WriteProtectionPage</name>
    <message>
        <source>Safely disable/enable Write Protection.</source>
        <translation>Désactivez/activez la protection en écriture sans risque.</translation>
    </message>
    <message>
        <source>Please make sure &quot;Switch&quot; on USB drive or SD card is disabled.</source>
        <translation>Vérifiez que le verrou de la clé USB ou de la carte SD est ouvert.</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>Choisir le lecteur&#xa0;:</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
</context>
<context>
    <name>WriteProtectionResult</name>
    <message>
        <source>Write Protection Still On</source>
        <translation>Protection toujours active</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>Lecteur modifié</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>Le lecteur a changé depuis la création
de la liste&#xa0;: rien n&apos;a été fait.
Veuillez choisir à nouveau le lecteur.</translation>
    </message>
    <message>
        <source>Nothing Was Done</source>
        <translation>Rien n&apos;a été fait</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
is a folder or a special file, so
nothing was run. Please remove it.</source>
        <translation>change_attrib.txt près du programme est
un dossier ou un fichier spécial&#xa0;: rien
n&apos;a été exécuté. Veuillez le supprimer.</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
could not be replaced, so nothing
was run. Please remove it.</source>
        <translation>change_attrib.txt près du programme n&apos;a
pas pu être remplacé&#xa0;: rien n&apos;a été
exécuté. Veuillez le supprimer.</translation>
    </message>
    <message>
        <source>The disk script could not be written
beside the program, so nothing
was run.</source>
        <translation>Le script disque n&apos;a pas pu être écrit
près du programme&#xa0;: rien n&apos;a été
exécuté.</translation>
    </message>
    <message>
        <source>Write Protection Not Set</source>
        <translation>Protection non activée</translation>
    </message>
    <message>
        <source>Files on the drive are still in use.
Close what uses the drive, or
remove and re-insert it.</source>
        <translation>Des fichiers du lecteur sont utilisés.
Fermez ce qui utilise le lecteur, ou
retirez-le puis réinsérez-le.</translation>
    </message>
    <message>
        <source>The drive still takes writing.
Please re-insert it and try again.</source>
        <translation>Le lecteur accepte toujours l&apos;écriture.
Réinsérez-le et réessayez.</translation>
    </message>
    <message>
        <source>The system policy StorageDevicePolicies
WriteProtect makes USB drives read-only.
A change applies at the next plug-in.</source>
        <translation>La stratégie StorageDevicePolicies
WriteProtect met les clés USB en lecture
seule. Effet au prochain branchement.</translation>
    </message>
    <message>
        <source>A system policy makes removable
disks read-only: the value Deny_Write
of RemovableStorageDevices.</source>
        <translation>Une stratégie met les disques amovibles
en lecture seule&#xa0;: la valeur Deny_Write
de RemovableStorageDevices.</translation>
    </message>
    <message>
        <source>A BitLocker policy makes drives
without BitLocker read-only: the
value RDVDenyWriteAccess of FVE.</source>
        <translation>Une stratégie BitLocker met les lecteurs
sans BitLocker en lecture seule&#xa0;: la
valeur RDVDenyWriteAccess de FVE.</translation>
    </message>
    <message>
        <source>Its lock switch or the drive itself
refuses writing. Slide the switch
and re-insert the drive.</source>
        <translation>Son verrou ou le lecteur lui-même
refuse l&apos;écriture. Déplacez le verrou
et réinsérez le lecteur.</translation>
    </message>
    <message>
        <source>The drive still refuses writing.
Please re-insert it and try again.</source>
        <translation>Le lecteur refuse toujours l&apos;écriture.
Réinsérez-le et réessayez.</translation>
    </message>
</context>
</TS>
