<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>FileFixingPage</name>
    <message>
        <source>Quickly recover files that cannot be shown on local disk, USB drive or SD card.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show hidden files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check and fix file system error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check file system error and automatically fix file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove shortcuts left by viruses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileFixingProgress</name>
    <message>
        <source>files and folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>free space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing hidden files... 1 entry refused (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing hidden files... %1 entries refused (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing hidden files... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring system file marks: %1 of %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stage %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stage %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking the disk... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking the disk: %1, %2 % (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking the disk: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileFixingResult</name>
    <message>
        <source>Operation Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation Not Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive Not Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen drive is no longer there.
Nothing was done: please choose
the drive again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No option was chosen, so nothing
was done. Tick at least one option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk check could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk check stopped unexpectedly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk check stopped responding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk check printed without end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows could not check the drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk check gave no report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden files are visible again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden files could not be shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the programs using it and retry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If write-protected, use Write Protection.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Write Protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Fixing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Update Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch automatically at login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left-click or double-click to show main interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupResult</name>
    <message>
        <source>Orvane Tandry is running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must run with administrator privileges.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>Operation is in progress. Please wait a moment...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolPageResult</name>
    <message>
        <source>Operation Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please click the button below to view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another Operation Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another operation is running on
this PC, so nothing was done. Please
try again when it has finished.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdatePage</name>
    <message>
        <source>Easily disable/enable Windows Automatic Updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep automatic updates off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Across restarts only with &quot;Launch automatically at login&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows switched automatic updates back on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Disable&quot; on System Update Management switches them off again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows switched updates back on; they were switched off again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows switched updates back on; switching them off again did not fully work.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvane Tandry switched them off again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvane Tandry could not switch them all off again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateResult</name>
    <message>
        <source>Update Medic stops at the next restart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows may switch updates back on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>starting the service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopping the service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its start type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not done:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Updates have been enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Updates have been disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Updates Still Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Updates Still On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Updates could not be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Updates could not be disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Updates Partly On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Updates Partly Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Updates are partly enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Updates are partly disabled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>boot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start type unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>starting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update service: %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Medic: not on this system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Medic: %1 from the next restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Medic: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Policy: automatic updates off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Policy: automatic updates on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the update service runs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its start type is no longer disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the policy is off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Medic is enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows switched updates back on: %1. &quot;Disable&quot; switches them off again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VirusCleanup</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put back the files moved to quarantine on:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VirusCleanupResult</name>
    <message numerus="yes">
        <source>%n shortcut(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n script(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n program(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your files are in the folder with a blank name in %1\.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your files are visible again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 left by a virus were moved to quarantine.</source>
        <extracomment>%1 lists what was moved: &quot;3 shortcuts, 1 script and autorun.inf&quot;.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) left by a virus were moved to quarantine.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was moved: drive is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some virus files could not be moved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) are back where they were.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was put back: something now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stands at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and at %1 more places.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The quarantined files do not match
their record: nothing was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive is not there or refuses
writing. Insert it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) were put back.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The quarantine holds no files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing Restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Not Completed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WriteProtectionPage</name>
    <message>
        <source>Safely disable/enable Write Protection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make sure &quot;Switch&quot; on USB drive or SD card is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WriteProtectionResult</name>
    <message>
        <source>Write Protection Still On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing Was Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
is a folder or a special file, so
nothing was run. Please remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
could not be replaced, so nothing
was run. Please remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk script could not be written
beside the program, so nothing
was run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write Protection Not Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files on the drive are still in use.
Close what uses the drive, or
remove and re-insert it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive still takes writing.
Please re-insert it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system policy StorageDevicePolicies
WriteProtect makes USB drives read-only.
A change applies at the next plug-in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A system policy makes removable
disks read-only: the value Deny_Write
of RemovableStorageDevices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A BitLocker policy makes drives
without BitLocker read-only: the
value RDVDenyWriteAccess of FVE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its lock switch or the drive itself
refuses writing. Slide the switch
and re-insert the drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive still refuses writing.
Please re-insert it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
