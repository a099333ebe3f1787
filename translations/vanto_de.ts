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
    <name>LocalBrowser</name>
    <message>
        <source>Height of the folder list</source>
        <translation>Höhe der Ordnerliste</translation>
    </message>
    <message>
        <source>&amp;Folders:</source>
        <translation>O&amp;rdner:</translation>
    </message>
    <message>
        <source>F&amp;iles:</source>
        <translation>Date&amp;ien:</translation>
    </message>
    <message>
        <source>File t&amp;ype:</source>
        <translation>Dateit&amp;yp:</translation>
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
    <name>RemoteBrowser</name>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Opening Connection</source>
        <translation>Verbindung wird geöffnet</translation>
    </message>
    <message>
        <source>Closing Connection</source>
        <translation>Verbindung wird geschlossen</translation>
    </message>
    <message>
        <source>Never use directory cache</source>
        <translation>Nie den Verzeichnis-Cache verwenden</translation>
    </message>
    <message>
        <source>Remote folders</source>
        <translation>Entfernte Ordner</translation>
    </message>
    <message>
        <source>Remote files</source>
        <translation>Entfernte Dateien</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Warten</translation>
    </message>
    <message>
        <source>Please enter your password</source>
        <translation>Bitte geben Sie Ihr Passwort ein</translation>
    </message>
    <message>
        <source>Password Required</source>
        <translation>Passwort erforderlich</translation>
    </message>
    <message>
        <source>This operation has been cancelled.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Idle  - Directory Read From Cache</source>
        <translation>Bereit  - Verzeichnis aus dem Cache gelesen</translation>
    </message>
    <message>
        <source>Reading the directory </source>
        <translation>Verzeichnis wird gelesen: </translation>
    </message>
    <message>
        <source>Getting remote directory list</source>
        <translation>Entferntes Verzeichnis wird gelesen</translation>
    </message>
    <message>
        <source>Do you want to read the directory from the cache (if present)?</source>
        <translation>Möchten Sie das Verzeichnis aus dem Cache lesen (falls vorhanden)?</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>Datei umbenennen</translation>
    </message>
    <message>
        <source>You typed an incorrect filename. You cannot use any of the following characters: / \ , [space] in filenames.</source>
        <translation>Sie haben einen ungültigen Dateinamen eingegeben. Dateinamen dürfen keines der folgenden Zeichen enthalten: / \ , [Leerzeichen].</translation>
    </message>
    <message>
        <source>Please type a the name for the new directory.</source>
        <translation>Bitte geben Sie den Namen des neuen Verzeichnisses ein.</translation>
    </message>
    <message>
        <source>Make Directory</source>
        <translation>Verzeichnis anlegen</translation>
    </message>
    <message>
        <source>You typed an incorrect name. You cannot use any of the following characters: / \ , [space] in directory names.</source>
        <translation>Sie haben einen ungültigen Namen eingegeben. Verzeichnisnamen dürfen keines der folgenden Zeichen enthalten: / \ , [Leerzeichen].</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>Datei löschen</translation>
    </message>
    <message>
        <source>Remove Directory</source>
        <translation>Verzeichnis entfernen</translation>
    </message>
    <message>
        <source>There has been an error. Please ensure that the information in the Remote Drive Mappings is correct, particularly your username and password.<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Error code: %2</source>
        <translation>Es ist ein Fehler aufgetreten. Bitte prüfen Sie, ob die Angaben in der Remote-Laufwerkszuordnung stimmen, besonders Benutzername und Passwort.<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Fehlercode: %2</translation>
    </message>
    <message>
        <source>There is no such directory as <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Please check the spelling and try again.</source>
        <translation>Es gibt kein Verzeichnis <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Bitte prüfen Sie die Schreibweise und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
<byte value="xd"/>
Are you sure you want to delete this file?</source>
        <translation>%1<byte value="xd"/>
<byte value="xd"/>
Möchten Sie diese Datei wirklich löschen?</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
<byte value="xd"/>
Please type a new name for this file.</source>
        <translation>%1<byte value="xd"/>
<byte value="xd"/>
Bitte geben Sie einen neuen Namen für diese Datei ein.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
<byte value="xd"/>
Are you sure you want to delete this directory?</source>
        <translation>%1<byte value="xd"/>
<byte value="xd"/>
Möchten Sie dieses Verzeichnis wirklich löschen?</translation>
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
    <name>openform</name>
    <message>
        <source>Open Document</source>
        <translation>Dokument öffnen</translation>
    </message>
    <message>
        <source>&amp;Never use directory cache</source>
        <translation>&amp;Nie den Verzeichnis-Cache verwenden</translation>
    </message>
    <message>
        <source>1. Choose Document Location</source>
        <translation>1. Ort des Dokuments wählen</translation>
    </message>
    <message>
        <source>Dri&amp;ve:</source>
        <translation>&amp;Laufwerk:</translation>
    </message>
    <message>
        <source>2. Pick File</source>
        <translation>2. Datei wählen</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Refresh</source>
        <translation>&lt;&lt; &amp;Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Path:</source>
        <translation>&amp;Pfad:</translation>
    </message>
    <message>
        <source>Fol&amp;ders:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>Fi&amp;les:</source>
        <translation>Da&amp;teien:</translation>
    </message>
    <message>
        <source>2. Enter URL</source>
        <translation>2. URL eingeben</translation>
    </message>
    <message>
        <source>&amp;URL:</source>
        <translation>&amp;URL:</translation>
    </message>
    <message>
        <source>3. Change Open Specifications If Necessary</source>
        <translation>3. Art des Öffnens bei Bedarf ändern</translation>
    </message>
    <message>
        <source>Open As &amp;Text Into Editor Document</source>
        <translation>Als Te&amp;xt in ein Editor-Dokument öffnen</translation>
    </message>
    <message>
        <source>Open As &amp;Binary Into Associated Program</source>
        <translation>Als &amp;Binärdatei im zugeordneten Programm öffnen</translation>
    </message>
    <message>
        <source>4. Click OK or Cancel</source>
        <translation>4. OK oder Abbrechen klicken</translation>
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
        <source>&amp;Open all files with the same extension</source>
        <translation>Alle Dateien mit derselben &amp;Endung öffnen</translation>
    </message>
    <message>
        <source>Please choose a file from the list.</source>
        <translation>Bitte wählen Sie eine Datei aus der Liste.</translation>
    </message>
    <message>
        <source>This file has no extension. Therefore all files with the same extension cannot be opened.</source>
        <translation>Diese Datei hat keine Endung. Daher können nicht alle Dateien mit derselben Endung geöffnet werden.</translation>
    </message>
    <message>
        <source>Opening all files with the extension </source>
        <translation>Alle Dateien mit der Endung werden geöffnet: </translation>
    </message>
    <message>
        <source>This file already exists in the Vantrel Temporary Directory. Do you want to overwrite it?</source>
        <translation>Diese Datei gibt es bereits im temporären Verzeichnis von Vantrel. Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Downloading Binary File</source>
        <translation>Binärdatei wird heruntergeladen</translation>
    </message>
    <message>
        <source>Downloading </source>
        <translation>Wird heruntergeladen: </translation>
    </message>
    <message>
        <source>Loading Associated Application / Viewer</source>
        <translation>Zugeordnetes Programm / Betrachter wird geladen</translation>
    </message>
    <message>
        <source>There was a problem downloading this file.</source>
        <translation>Beim Herunterladen dieser Datei ist ein Problem aufgetreten.</translation>
    </message>
    <message>
        <source>Initialising</source>
        <translation>Wird vorbereitet</translation>
    </message>
    <message>
        <source>Retrieving URL</source>
        <translation>URL wird abgerufen</translation>
    </message>
    <message>
        <source>Retrieving </source>
        <translation>Wird abgerufen: </translation>
    </message>
    <message>
        <source>There was an error. The URL that was typed either points to a file which does not exists, or is not complete. Use full URLs whenever possible.</source>
        <translation>Es ist ein Fehler aufgetreten. Die eingegebene URL zeigt auf eine Datei, die es nicht gibt, oder ist unvollständig. Verwenden Sie möglichst vollständige URLs.</translation>
    </message>
    <message>
        <source>There was an error: </source>
        <translation>Es ist ein Fehler aufgetreten: </translation>
    </message>
    <message>
        <source>Formatting retrieved document</source>
        <translation>Abgerufenes Dokument wird aufbereitet</translation>
    </message>
    <message>
        <source>Opening </source>
        <translation>Wird geöffnet: </translation>
    </message>
    <message>
        <source>Please choose a remote drive and directory in the Open Document dialog first.</source>
        <translation>Bitte wählen Sie zuerst im Dialog „Dokument öffnen“ ein Remote-Laufwerk und ein Verzeichnis.</translation>
    </message>
    <message>
        <source>Opening File</source>
        <translation>Datei wird geöffnet</translation>
    </message>
    <message>
        <source>Opening File </source>
        <translation>Datei wird geöffnet: </translation>
    </message>
    <message>
        <source>The server sent every line end as CR CR LF; the page was read with CR LF.</source>
        <translation>Der Server hat jedes Zeilenende als CR CR LF gesendet; die Seite wurde mit CR LF gelesen.</translation>
    </message>
    <message>
        <source>Open all files with the extension %1?</source>
        <translation>Alle Dateien mit der Endung %1 öffnen?</translation>
    </message>
    <message>
        <source>PLEASE WAIT... Opening file %1. Examined %2 files of %3</source>
        <translation>BITTE WARTEN... Datei %1 wird geöffnet. %2 von %3 Dateien geprüft</translation>
    </message>
    <message>
        <source>All files with the extension %1 have been loaded into Vantrel</source>
        <translation>Alle Dateien mit der Endung %1 wurden in Vantrel geladen</translation>
    </message>
    <message>
        <source>The file name %1 cannot be used for a file in the Vantrel Temporary Directory.</source>
        <translation>Der Dateiname %1 kann im temporären Verzeichnis von Vantrel nicht verwendet werden.</translation>
    </message>
    <message>
        <source>There was a problem running the file %1.<byte value="xd"/>
<byte value="xd"/>
Error:<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Beim Ausführen der Datei %1 ist ein Problem aufgetreten.<byte value="xd"/>
<byte value="xd"/>
Fehler:<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Do you want to make %1 the default directory for %2?</source>
        <translation>Möchten Sie %1 zum Standardverzeichnis für %2 machen?</translation>
    </message>
    <message>
        <source>The remote drive table could not be written.<byte value="xd"/>
<byte value="xd"/>
%1 (Error Code #%2)</source>
        <translation>Die Tabelle der Remote-Laufwerke konnte nicht geschrieben werden.<byte value="xd"/>
<byte value="xd"/>
%1 (Fehlercode #%2)</translation>
    </message>
    <message>
        <source>There was a problem with the directory <byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Es gab ein Problem mit dem Verzeichnis <byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
%2</translation>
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
