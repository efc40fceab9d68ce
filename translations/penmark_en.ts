<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Analytics::AppScoresViewController</name>
    <message numerus="yes">
        <source>%1: %Ln word(s)</source>
        <comment>a day, then its words</comment>
        <translation>
            <numerusform>%1: %Ln word</numerusform>
            <numerusform>%1: %Ln words</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Ledgerline::MissingFilesDialog</name>
    <message numerus="yes">
        <source>%n monitored document(s) can no longer be found, most likely moved to the trash or deleted.</source>
        <translation>
            <numerusform>%n monitored document can no longer be found, most likely moved to the trash or deleted.</numerusform>
            <numerusform>%n monitored documents can no longer be found, most likely moved to the trash or deleted.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PMKLabelFormatter</name>
    <message numerus="yes">
        <source>%Ln word(s)</source>
        <translation>
            <numerusform>%Ln word</numerusform>
            <numerusform>%Ln words</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Watchpanel::FileManagementWindowController</name>
    <message numerus="yes">
        <source>%Ln document(s)</source>
        <translation>
            <numerusform>%Ln document</numerusform>
            <numerusform>%Ln documents</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remove %Ln group(s)?</source>
        <translation>
            <numerusform>Remove the selected group?</numerusform>
            <numerusform>Remove %Ln groups?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Watchpanel::FileMonitorTreeModel</name>
    <message numerus="yes">
        <source>%Ln document(s)</source>
        <translation>
            <numerusform>%Ln document</numerusform>
            <numerusform>%Ln documents</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln word(s)</source>
        <translation>
            <numerusform>%Ln word</numerusform>
            <numerusform>%Ln words</numerusform>
        </translation>
    </message>
</context>
</TS>
