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
    <name>uploadform</name>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>Upload Binary File</source>
        <translation>Binärdatei hochladen</translation>
    </message>
    <message>
        <source>1. Choose File</source>
        <translation>1. Datei wählen</translation>
    </message>
    <message>
        <source>Click here to choose file</source>
        <translation>Hier klicken, um eine Datei zu wählen</translation>
    </message>
    <message>
        <source>Add &amp;Folder...</source>
        <translation>&amp;Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>2. Choose Destination And Directory</source>
        <translation>2. Ziel und Verzeichnis wählen</translation>
    </message>
    <message>
        <source>Upload &amp;to:</source>
        <translation>Hochladen &amp;nach:</translation>
    </message>
    <message>
        <source>3. Choose File Type</source>
        <translation>3. Dateityp wählen</translation>
    </message>
    <message>
        <source>ASCII (Text Files)</source>
        <translation>ASCII (Textdateien)</translation>
    </message>
    <message>
        <source>Binary (Graphics Files. Word Processor Files, Etc...)</source>
        <translation>Binär (Grafikdateien, Textverarbeitungsdateien usw.)</translation>
    </message>
    <message>
        <source>This drive uses SFTP, which has no text mode: both options send the file&apos;s bytes unchanged.</source>
        <translation>Dieses Laufwerk verwendet SFTP, das keinen Textmodus kennt: Beide Optionen senden die Bytes der Datei unverändert.</translation>
    </message>
    <message>
        <source>4. Choose OK or Cancel</source>
        <translation>4. OK oder Abbrechen wählen</translation>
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
        <source>Choose a file to upload</source>
        <translation>Datei zum Hochladen wählen</translation>
    </message>
    <message>
        <source>All Files (*);;Text (*.txt);;HTML (*.htm*);;JPEG (*.jpg);;GIF (*.gif);;WAV (*.wav)</source>
        <translation>Alle Dateien (*);;Text (*.txt);;HTML (*.htm*);;JPEG (*.jpg);;GIF (*.gif);;WAV (*.wav)</translation>
    </message>
    <message>
        <source>Choose a folder to upload</source>
        <translation>Ordner zum Hochladen wählen</translation>
    </message>
    <message>
        <source>The file you have chosen does not appear to exist, or you have not chosen a file.</source>
        <translation>Die gewählte Datei scheint nicht zu existieren, oder Sie haben keine Datei gewählt.</translation>
    </message>
    <message>
        <source>Please select a destination remote drive and directory.</source>
        <translation>Bitte wählen Sie ein entferntes Ziellaufwerk und Verzeichnis.</translation>
    </message>
    <message>
        <source>Please type what you want the name of the file to be on the remote drive. Simply click OK to accept the current name.</source>
        <translation>Bitte geben Sie den Namen ein, den die Datei auf dem entfernten Laufwerk haben soll. Klicken Sie einfach auf OK, um den aktuellen Namen zu übernehmen.</translation>
    </message>
    <message>
        <source>Remote Filename</source>
        <translation>Entfernter Dateiname</translation>
    </message>
    <message>
        <source>You typed an invalid character in the filename. File names cannot contain spaces or any of the following characters:<byte value="xd"/>
<byte value="xd"/>
, \ / </source>
        <translation>Sie haben ein ungültiges Zeichen im Dateinamen eingegeben. Dateinamen dürfen keine Leerzeichen und keines der folgenden Zeichen enthalten:<byte value="xd"/>
<byte value="xd"/>
, \ / </translation>
    </message>
    <message>
        <source>%1 of %2 files, %3</source>
        <translation>%1 von %2 Dateien, %3</translation>
    </message>
    <message>
        <source>Uploading to %1</source>
        <translation>Hochladen nach %1</translation>
    </message>
    <message>
        <source>Conencting to site</source>
        <translation>Verbindung zur Site wird hergestellt</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>%1 already exists on %2. Replace it?</source>
        <translation>%1 existiert bereits auf %2. Ersetzen?</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>Das Hochladen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Sent %1 of %2 files to %3.</source>
        <translation>%1 von %2 Dateien an %3 gesendet.</translation>
    </message>
    <message>
        <source>Skipped:</source>
        <translation>Übersprungen:</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Fehlgeschlagen:</translation>
    </message>
    <message>
        <source>There was a problem with the upload file.</source>
        <translation>Es gab ein Problem mit der hochzuladenden Datei.</translation>
    </message>
    <message>
        <source>Uploading %1</source>
        <translation>%1 wird hochgeladen</translation>
    </message>
    <message>
        <source>Uploading file</source>
        <translation>Datei wird hochgeladen</translation>
    </message>
    <message>
        <source>Setting remote directory</source>
        <translation>Entferntes Verzeichnis wird gesetzt</translation>
    </message>
    <message>
        <source>There was a a problem setting the remote directory to </source>
        <translation>Beim Setzen des entfernten Verzeichnisses trat ein Problem auf: </translation>
    </message>
    <message>
        <source>Saving File</source>
        <translation>Datei wird gespeichert</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Verbindung wird getrennt</translation>
    </message>
    <message>
        <source>the file no longer exists</source>
        <translation>die Datei existiert nicht mehr</translation>
    </message>
    <message>
        <source>a folder of that name is on the server</source>
        <translation>auf dem Server liegt ein Ordner dieses Namens</translation>
    </message>
    <message>
        <source>a file of that name is on the server</source>
        <translation>auf dem Server liegt eine Datei dieses Namens</translation>
    </message>
    <message>
        <source>the folder cannot be read</source>
        <translation>der Ordner kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>a link to a folder</source>
        <translation>eine Verknüpfung zu einem Ordner</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>kept the server&apos;s file</source>
        <translation>die Datei des Servers wurde behalten</translation>
    </message>
    <message>
        <source>the upload was cancelled</source>
        <translation>das Hochladen wurde abgebrochen</translation>
    </message>
    <message>
        <source>the upload was cancelled; %1</source>
        <translation>das Hochladen wurde abgebrochen; %1</translation>
    </message>
    <message>
        <source>the folder could not be made: %1</source>
        <translation>der Ordner konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>another chosen file or folder has that name</source>
        <translation>eine andere gewählte Datei oder ein anderer gewählter Ordner hat diesen Namen</translation>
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
