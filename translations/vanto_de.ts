<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BrowserPreview</name>
    <message>
        <source>Reload Preview After T&amp;yping</source>
        <translation>Vorschau nach dem Tippen neu l&amp;aden</translation>
    </message>
</context>
<context>
    <name>ChildForm</name>
    <message>
        <source>Font size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Document text</source>
        <translation>Dokumenttext</translation>
    </message>
</context>
<context>
    <name>GoToLine</name>
    <message>
        <source>Go to Line</source>
        <translation>Gehe zu Zeile</translation>
    </message>
    <message>
        <source>&amp;Line number (1 to %1):</source>
        <translation>&amp;Zeilennummer (1 bis %1):</translation>
    </message>
    <message>
        <source>Line number</source>
        <translation>Zeilennummer</translation>
    </message>
</context>
<context>
    <name>InterruptedSaves</name>
    <message>
        <source>Saving %1 was interrupted. Its previous text is kept in %2.<byte value="xd"/>
<byte value="xd"/>
Restore the previous text? No deletes the kept copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be restored; its previous text is still in %2.<byte value="xd"/>
<byte value="xd"/>
%3 %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>File Changed</source>
        <translation>Datei geändert</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Über&amp;schreiben</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>StatusFields</name>
    <message>
        <source>Ln %1, Col %2</source>
        <translation>Z %1, Sp %2</translation>
    </message>
    <message>
        <source>not UTF-8</source>
        <translation>nicht UTF-8</translation>
    </message>
    <message>
        <source>Line and column</source>
        <translation>Zeile und Spalte</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>Line ends</source>
        <translation>Zeilenenden</translation>
    </message>
</context>
<context>
    <name>mainform</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>Save A&amp;ll</source>
        <translation>&amp;Alle speichern</translation>
    </message>
    <message>
        <source>Affix To All</source>
        <translation>Allen voranstellen</translation>
    </message>
    <message>
        <source>Append To All</source>
        <translation>An alle anhängen</translation>
    </message>
    <message>
        <source>Mark All As Saved</source>
        <translation>Alle als gespeichert markieren</translation>
    </message>
    <message>
        <source>&amp;E-mail This Document</source>
        <translation>Dokument per &amp;E-Mail senden</translation>
    </message>
    <message>
        <source>Upload &amp;Binary File</source>
        <translation>Binärdatei &amp;hochladen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Add Remote Drives</source>
        <translation>&amp;Remote-Laufwerke hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Overlay Manager</source>
        <translation>&amp;Overlay-Verwaltung</translation>
    </message>
    <message>
        <source>Revision Manager</source>
        <translation>Revisionsverwaltung</translation>
    </message>
    <message>
        <source>Select &amp;Popup Overlay</source>
        <translation>&amp;Popup-Overlay wählen</translation>
    </message>
    <message>
        <source>Edit E-mail &amp;Hotlist</source>
        <translation>E-Mail-&amp;Hotlist bearbeiten</translation>
    </message>
    <message>
        <source>Set &amp;E-mail Address</source>
        <translation>E-Mail-&amp;Adresse festlegen</translation>
    </message>
    <message>
        <source>Set SMTP Mail Rela&amp;y</source>
        <translation>SMTP-Mail-Rela&amp;y festlegen</translation>
    </message>
    <message>
        <source>Mail Server &amp;Log-in...</source>
        <translation>Mai&amp;l-Server-Anmeldung...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>&amp;Recent Documents</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Colour HTML</source>
        <translation>HTML &amp;färben</translation>
    </message>
    <message>
        <source>Preview in &amp;Browser</source>
        <translation>Vorschau im &amp;Browser</translation>
    </message>
    <message>
        <source>The preview could not be shown in a browser.</source>
        <translation>Die Vorschau konnte in keinem Browser gezeigt werden.</translation>
    </message>
    <message>
        <source>Reload Pre&amp;view After Typing</source>
        <translation>Vorschau nach dem &amp;Tippen neu laden</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&amp;Overlays</source>
        <translation>&amp;Overlays</translation>
    </message>
    <message>
        <source>Overlay &amp;Manager</source>
        <translation>Overlay-&amp;Verwaltung</translation>
    </message>
    <message>
        <source>&amp;Document</source>
        <translation>Dok&amp;ument</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>Wieder&amp;herstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Go to Line...</source>
        <translation>&amp;Gehe zu Zeile...</translation>
    </message>
    <message>
        <source>Line &amp;Numbers</source>
        <translation>&amp;Zeilennummern</translation>
    </message>
    <message>
        <source>&amp;Word Wrap</source>
        <translation>Zeilen&amp;umbruch</translation>
    </message>
    <message>
        <source>&amp;Tabbed Documents</source>
        <translation>Dokumente in Registerkarte&amp;n</translation>
    </message>
    <message>
        <source>Reopen Documents at &amp;Start</source>
        <translation>Dokumente beim Start wie&amp;der öffnen</translation>
    </message>
    <message>
        <source>Desktop Standard &amp;Keys</source>
        <translation>Übliche Des&amp;ktop-Tasten</translation>
    </message>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation>Die Datei %1 gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Please type your email address. This will enable you to send email.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please type your SMTP mail relay address. You may need to consult your e-mail software or your Internet service provider for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Welcome to Vantrel. In order to acces remote (internet) drives, you need to define some remote drives.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose Tools/Add Remote Drives to do this. All help files are at </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A transfer is still running. Please wait until it has ended, then exit again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Publish Site...</source>
        <translation>Website &amp;veröffentlichen...</translation>
    </message>
</context>
<context>
    <name>newoverlay</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>savedial</name>
    <message>
        <source>There has been an error saving this file.<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Error Code: %2</source>
        <translation>Beim Speichern dieser Datei ist ein Fehler aufgetreten.<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Fehlercode: %2</translation>
    </message>
    <message>
        <source>Save Document</source>
        <translation>Dokument speichern</translation>
    </message>
    <message>
        <source>1. Choose Document Location</source>
        <translation>1. Speicherort des Dokuments wählen</translation>
    </message>
    <message>
        <source>2. Choose a directory and type a new file name</source>
        <translation>2. Verzeichnis wählen und neuen Dateinamen eingeben</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Current &amp;Dir:</source>
        <translation>Aktuelles &amp;Verzeichnis:</translation>
    </message>
    <message>
        <source>&amp;Filename:</source>
        <translation>&amp;Dateiname:</translation>
    </message>
    <message>
        <source>2. Choose Directory and Type a File Name</source>
        <translation>2. Verzeichnis wählen und Dateinamen eingeben</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File&amp;name:</source>
        <translation>Datei&amp;name:</translation>
    </message>
    <message>
        <source>3. Click OK or Cancel</source>
        <translation>3. OK oder Abbrechen klicken</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save in %1 as: </source>
        <translation>In %1 speichern als: </translation>
    </message>
    <message>
        <source>This is an invalid filename.</source>
        <translation>Dieser Dateiname ist ungültig.</translation>
    </message>
    <message>
        <source>Please type a filename.</source>
        <translation>Bitte geben Sie einen Dateinamen ein.</translation>
    </message>
    <message>
        <source>Please choose a directory.</source>
        <translation>Bitte wählen Sie ein Verzeichnis.</translation>
    </message>
    <message>
        <source>This file already exists. Do you want to overwrite it?</source>
        <translation>Diese Datei existiert bereits. Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>%1 already exists on %2. Replace it?</source>
        <translation>%1 existiert bereits auf %2. Ersetzen?</translation>
    </message>
    <message>
        <source>Connecting to site</source>
        <translation>Verbindung zur Site wird hergestellt</translation>
    </message>
    <message>
        <source>Saving File</source>
        <translation>Datei wird gespeichert</translation>
    </message>
    <message>
        <source>Disconnecting from site</source>
        <translation>Verbindung zur Site wird getrennt</translation>
    </message>
    <message>
        <source>File Saved</source>
        <translation>Datei gespeichert</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>useoverlay</name>
    <message>
        <source>Overlays</source>
        <translation>Overlays</translation>
    </message>
</context>
</TS>
