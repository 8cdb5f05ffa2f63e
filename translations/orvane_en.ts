<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>VirusCleanup</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VirusCleanupResult</name>
    <message numerus="yes">
        <source>%n shortcut(s)</source>
        <translation>
            <numerusform>%n shortcut</numerusform>
            <numerusform>%n shortcuts</numerusform>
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
            <numerusform>%n program</numerusform>
            <numerusform>%n programs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 left by a virus were moved to quarantine.</source>
        <extracomment>%1 lists what was moved: &quot;3 shortcuts, 1 script and autorun.inf&quot;.</extracomment>
        <translation>
            <numerusform>%1 left by a virus was moved to quarantine.</numerusform>
            <numerusform>%1 left by a virus were moved to quarantine.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) left by a virus were moved to quarantine.</source>
        <translation>
            <numerusform>%n item left by a virus was moved to quarantine.</numerusform>
            <numerusform>%n items left by a virus were moved to quarantine.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) are back where they were.</source>
        <translation>
            <numerusform>%n file is back where it was.</numerusform>
            <numerusform>%n files are back where they were.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) were put back.</source>
        <translation>
            <numerusform>%n file was put back.</numerusform>
            <numerusform>%n files were put back.</numerusform>
        </translation>
    </message>
</context>
</TS>
