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
    <name>ConflictDialog</name>
    <message>
        <source>Changed on Both Sides</source>
        <translation>Auf beiden Seiten geändert</translation>
    </message>
    <message>
        <source>%1 was changed here and on the server since it was last published.</source>
        <translation>%1 wurde hier und auf dem Server geändert, seit es zuletzt veröffentlicht wurde.</translation>
    </message>
    <message>
        <source>Do the same for &amp;every conflict</source>
        <translation>Bei &amp;jedem Konflikt ebenso verfahren</translation>
    </message>
    <message>
        <source>Keep &amp;This Side&apos;s</source>
        <translation>&amp;Diese Seite behalten</translation>
    </message>
    <message>
        <source>Keep the &amp;Server&apos;s</source>
        <translation>Die des &amp;Servers behalten</translation>
    </message>
    <message>
        <source>S&amp;kip</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Zugriff auf Pfad/Datei</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>%1 wird geöffnet</translation>
    </message>
    <message>
        <source>The server sent every line end as CR CR LF; the page was read with CR LF.</source>
        <translation>Der Server hat jedes Zeilenende als CR CR LF gesendet; die Seite wurde mit CR LF gelesen.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
This file is saved on the hard disk as: %1</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Diese Datei ist auf der Festplatte gespeichert als: %1</translation>
    </message>
    <message>
        <source>This error can occur if files have very long lines which are not broken by CR/LF</source>
        <translation>Dieser Fehler kann auftreten, wenn Dateien sehr lange Zeilen haben, die nicht durch CR/LF umbrochen sind</translation>
    </message>
</context>
<context>
    <name>DocumentDialogs</name>
    <message>
        <source>Please choose a remote drive and directory in the Open Document dialog first.</source>
        <translation>Bitte wählen Sie zuerst im Dialog „Dokument öffnen“ ein Remote-Laufwerk und ein Verzeichnis.</translation>
    </message>
    <message>
        <source>The remote drive of %1 is no longer in the Remote Drive Mappings.</source>
        <translation>Das Remote-Laufwerk von %1 steht nicht mehr in den Zuordnungen der Remote-Laufwerke.</translation>
    </message>
</context>
<context>
    <name>DocumentSave</name>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Zugriff auf Pfad/Datei</translation>
    </message>
    <message>
        <source>the save was cancelled</source>
        <translation>das Speichern wurde abgebrochen</translation>
    </message>
    <message>
        <source>the server %1 stopped answering</source>
        <translation>der Server %1 antwortet nicht mehr</translation>
    </message>
    <message>
        <source>the connection to %1 was lost during the upload</source>
        <translation>die Verbindung zu %1 ist beim Hochladen abgebrochen</translation>
    </message>
    <message>
        <source>the server %1 could not be reached</source>
        <translation>der Server %1 war nicht erreichbar</translation>
    </message>
    <message>
        <source>the log-on to %1 was refused</source>
        <translation>die Anmeldung bei %1 wurde abgelehnt</translation>
    </message>
    <message>
        <source>the identity of %1 was not accepted</source>
        <translation>die Identität von %1 wurde nicht anerkannt</translation>
    </message>
    <message>
        <source>the server refused the directory</source>
        <translation>der Server hat das Verzeichnis abgelehnt</translation>
    </message>
    <message>
        <source>the page could not be read for the upload</source>
        <translation>die Seite konnte zum Hochladen nicht gelesen werden</translation>
    </message>
    <message>
        <source>the server %1 refused the upload</source>
        <translation>der Server %1 hat das Hochladen abgelehnt</translation>
    </message>
    <message>
        <source>the server&apos;s copy is unchanged</source>
        <translation>die Kopie auf dem Server ist unverändert</translation>
    </message>
    <message>
        <source>%1 was not saved to %2: %3; %4.</source>
        <translation>%1 wurde nicht auf %2 gespeichert: %3; %4.</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>%1 wird gespeichert</translation>
    </message>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>DriveList</name>
    <message>
        <source>Local Drive</source>
        <translation>Lokales Laufwerk</translation>
    </message>
    <message>
        <source>Remote Drive</source>
        <translation>Remote-Laufwerk</translation>
    </message>
    <message>
        <source>Remote URL</source>
        <translation>Remote-URL</translation>
    </message>
    <message>
        <source>World Wide Web Site</source>
        <translation>Website im World Wide Web</translation>
    </message>
</context>
<context>
    <name>FileStamp</name>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>The file %1 in %2 has been changed by someone else since it was opened here.<byte value="xd"/>
<byte value="xd"/>
Then: %3<byte value="xd"/>
Now: %4<byte value="xd"/>
<byte value="xd"/>
Overwrite it with this document?</source>
        <translation>Die Datei %1 in %2 wurde seit dem Öffnen hier von jemand anderem geändert.<byte value="xd"/>
<byte value="xd"/>
Damals: %3<byte value="xd"/>
Jetzt: %4<byte value="xd"/>
<byte value="xd"/>
Soll sie mit diesem Dokument überschrieben werden?</translation>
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
        <translation>Das Speichern von %1 wurde unterbrochen. Der vorige Text ist in %2 aufbewahrt.<byte value="xd"/>
<byte value="xd"/>
Den vorigen Text wiederherstellen? Nein löscht die aufbewahrte Kopie.</translation>
    </message>
    <message>
        <source>%1 could not be restored; its previous text is still in %2.<byte value="xd"/>
<byte value="xd"/>
%3 %4</source>
        <translation>%1 konnte nicht wiederhergestellt werden; der vorige Text ist noch in %2.<byte value="xd"/>
<byte value="xd"/>
%3 %4</translation>
    </message>
</context>
<context>
    <name>LoadProblem</name>
    <message>
        <source>There was a problem loading this file. Please ensure that this is a text file. </source>
        <translation>Beim Laden dieser Datei ist ein Problem aufgetreten. Bitte stellen Sie sicher, dass es eine Textdatei ist. </translation>
    </message>
    <message>
        <source>Problem code:</source>
        <translation>Problemcode:</translation>
    </message>
    <message>
        <source> (Error Code #%1)</source>
        <translation> (Fehlercode #%1)</translation>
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
    <name>MailDialog</name>
    <message>
        <source>Mail</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;An:</translation>
    </message>
    <message>
        <source>&amp;Subject:</source>
        <translation>&amp;Betreff:</translation>
    </message>
    <message>
        <source>Email </source>
        <translation>E-Mail </translation>
    </message>
    <message>
        <source>Please type a recipient into the TO: box</source>
        <translation>Bitte geben Sie einen Empfänger in das Feld AN: ein</translation>
    </message>
    <message>
        <source>The TO email address is invalid</source>
        <translation>Die E-Mail-Adresse in AN ist ungültig</translation>
    </message>
    <message>
        <source>Sending Email....</source>
        <translation>E-Mail wird gesendet....</translation>
    </message>
    <message>
        <source>There was a problem sending the mail. Code: </source>
        <translation>Beim Senden der E-Mail ist ein Problem aufgetreten. Code: </translation>
    </message>
    <message>
        <source>Please set your SMTP mail relay from the Tools menu. You cannot send e-mail until this has been set. Please consult your current e-mail program or your Internet service provider for more information.</source>
        <translation>Bitte legen Sie Ihr SMTP-Mail-Relay im Menü Extras fest. Bis dahin können Sie keine E-Mail senden. Näheres erfahren Sie in Ihrem E-Mail-Programm oder bei Ihrem Internetanbieter.</translation>
    </message>
    <message>
        <source>You cannot send e-mail until you have set your e-mail address. Please do this from the Tools menu.</source>
        <translation>Sie können keine E-Mail senden, bevor Sie Ihre E-Mail-Adresse festgelegt haben. Bitte tun Sie das im Menü Extras.</translation>
    </message>
    <message>
        <source>You can only mail documents. Please create a document and then try this operation again.</source>
        <translation>Sie können nur Dokumente senden. Bitte legen Sie ein Dokument an und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source>There was a problem saving the e-mail settings.</source>
        <translation>Beim Speichern der E-Mail-Einstellungen ist ein Problem aufgetreten.</translation>
    </message>
    <message>
        <source>Error Code: </source>
        <translation>Fehlercode: </translation>
    </message>
    <message>
        <source>Please type your email address.</source>
        <translation>Bitte geben Sie Ihre E-Mail-Adresse ein.</translation>
    </message>
    <message>
        <source>Set Email Address</source>
        <translation>E-Mail-Adresse festlegen</translation>
    </message>
    <message>
        <source>Please type your SMTP mail relay address.</source>
        <translation>Bitte geben Sie die Adresse Ihres SMTP-Mail-Relays ein.</translation>
    </message>
    <message>
        <source>Set SMTP Mail Relay</source>
        <translation>SMTP-Mail-Relay festlegen</translation>
    </message>
</context>
<context>
    <name>MailLoginDialog</name>
    <message>
        <source>Mail Server Log-in</source>
        <translation>Mail-Server-Anmeldung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No log-in</source>
        <translation>Ohne Anmeldung</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>The password could not be stored safely, so the log-in was not changed.</source>
        <translation>Das Passwort konnte nicht sicher gespeichert werden, daher wurde die Anmeldung nicht geändert.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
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
        <translation>Bitte geben Sie Ihre E-Mail-Adresse ein. Damit können Sie E-Mails senden.</translation>
    </message>
    <message>
        <source>Please type your SMTP mail relay address. You may need to consult your e-mail software or your Internet service provider for more information.</source>
        <translation>Bitte geben Sie die Adresse Ihres SMTP-Mail-Relays ein. Näheres erfahren Sie in Ihrem E-Mail-Programm oder bei Ihrem Internetanbieter.</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Welcome to Vantrel. In order to acces remote (internet) drives, you need to define some remote drives.</source>
        <translation>Willkommen bei Vantrel. Um auf Remote-Laufwerke (im Internet) zuzugreifen, müssen Sie Remote-Laufwerke festlegen.</translation>
    </message>
    <message>
        <source>Please choose Tools/Add Remote Drives to do this. All help files are at </source>
        <translation>Wählen Sie dazu Extras/Remote-Laufwerke hinzufügen. Alle Hilfedateien finden Sie unter </translation>
    </message>
    <message>
        <source>A transfer is still running. Please wait until it has ended, then exit again.</source>
        <translation>Eine Übertragung läuft noch. Bitte warten Sie, bis sie beendet ist, und beenden Sie dann erneut.</translation>
    </message>
    <message>
        <source>&amp;Publish Site...</source>
        <translation>Website &amp;veröffentlichen...</translation>
    </message>
</context>
<context>
    <name>MappingsDialog</name>
    <message>
        <source>FTP over TLS</source>
        <translation>FTP über TLS</translation>
    </message>
    <message>
        <source>FTP over implicit TLS</source>
        <translation>FTP über implizites TLS</translation>
    </message>
    <message>
        <source>Remote Drive Mappings</source>
        <translation>Zuordnungen der Remote-Laufwerke</translation>
    </message>
    <message>
        <source>Remote drives</source>
        <translation>Remote-Laufwerke</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>exact bytes</source>
        <translation>genaue Bytes</translation>
    </message>
    <message>
        <source>Add New</source>
        <translation>Neu hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>&amp;Username:</source>
        <translation>Ben&amp;utzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>Default D&amp;irectory:</source>
        <translation>Standard&amp;verzeichnis:</translation>
    </message>
    <message>
        <source>P&amp;rotocol:</source>
        <translation>P&amp;rotokoll:</translation>
    </message>
    <message>
        <source>P&amp;ort:</source>
        <translation>P&amp;ort:</translation>
    </message>
    <message>
        <source>&amp;Text transfers:</source>
        <translation>&amp;Textübertragung:</translation>
    </message>
    <message>
        <source>Type in the site&apos;s FTP address</source>
        <translation>Geben Sie die FTP-Adresse der Site ein</translation>
    </message>
    <message>
        <source>There was a problem saving the remote drive mappings.</source>
        <translation>Beim Speichern der Zuordnungen der Remote-Laufwerke ist ein Problem aufgetreten.</translation>
    </message>
    <message>
        <source>Error Code: </source>
        <translation>Fehlercode: </translation>
    </message>
</context>
<context>
    <name>OpenDocumentDialog</name>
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
    <name>OverlayEditorDialog</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Insert Global Variable</source>
        <translation>Globale Variable einfügen</translation>
    </message>
    <message>
        <source>Make Global Variable For This Vanto Session</source>
        <translation>Globale Variable für diese Vanto-Sitzung anlegen</translation>
    </message>
    <message>
        <source>Display a message</source>
        <translation>Eine Meldung anzeigen</translation>
    </message>
    <message>
        <source>User-Selected Editor Text</source>
        <translation>Vom Benutzer markierter Editortext</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>List of Items</source>
        <translation>Liste von Einträgen</translation>
    </message>
    <message>
        <source>Yes / No Question</source>
        <translation>Ja/Nein-Frage</translation>
    </message>
    <message>
        <source>User-Entered String</source>
        <translation>Vom Benutzer eingegebener Text</translation>
    </message>
    <message>
        <source>Insert Another Overlay At This Point</source>
        <translation>Hier ein anderes Overlay einfügen</translation>
    </message>
    <message>
        <source>Insert A Remote File At This Point</source>
        <translation>Hier eine Remote-Datei einfügen</translation>
    </message>
    <message>
        <source>Insert a Local File At This Point</source>
        <translation>Hier eine lokale Datei einfügen</translation>
    </message>
    <message>
        <source>Insert A Variable From The Stack</source>
        <translation>Eine Variable vom Stapel einfügen</translation>
    </message>
    <message>
        <source>Insert Data From A URL</source>
        <translation>Daten von einer URL einfügen</translation>
    </message>
    <message>
        <source>Insert A TimeStamp</source>
        <translation>Einen Zeitstempel einfügen</translation>
    </message>
    <message>
        <source>Insert The Entire Editor Text</source>
        <translation>Den gesamten Editortext einfügen</translation>
    </message>
    <message>
        <source>Save The File Locally After Overlay Is Applied</source>
        <translation>Die Datei nach dem Anwenden des Overlays lokal speichern</translation>
    </message>
    <message>
        <source>Save The File Remotely After Overlay Is Applied</source>
        <translation>Die Datei nach dem Anwenden des Overlays auf dem Server speichern</translation>
    </message>
    <message>
        <source>Mail This Document After Overlay Is Applied</source>
        <translation>Dieses Dokument nach dem Anwenden des Overlays mailen</translation>
    </message>
    <message>
        <source>Displaying Message</source>
        <translation>Meldung wird angezeigt</translation>
    </message>
    <message>
        <source>Making Global Variables</source>
        <translation>Globale Variablen werden angelegt</translation>
    </message>
    <message>
        <source>Obtaining Global Variable</source>
        <translation>Globale Variable wird geholt</translation>
    </message>
    <message>
        <source>Inserting Another Overlay</source>
        <translation>Anderes Overlay wird eingefügt</translation>
    </message>
    <message>
        <source>Inserting A Remote File</source>
        <translation>Remote-Datei wird eingefügt</translation>
    </message>
    <message>
        <source>Opening Local File</source>
        <translation>Lokale Datei wird geöffnet</translation>
    </message>
    <message>
        <source>Inserting URL</source>
        <translation>URL wird eingefügt</translation>
    </message>
    <message>
        <source>Showing List</source>
        <translation>Liste wird angezeigt</translation>
    </message>
    <message>
        <source>Displaying Yes/No Question</source>
        <translation>Ja/Nein-Frage wird angezeigt</translation>
    </message>
    <message>
        <source>Asking Freetext Question</source>
        <translation>Freitextfrage wird gestellt</translation>
    </message>
    <message>
        <source>Inserting Selected Text</source>
        <translation>Markierter Text wird eingefügt</translation>
    </message>
    <message>
        <source>Inserting Entire Document</source>
        <translation>Gesamtes Dokument wird eingefügt</translation>
    </message>
    <message>
        <source>Inserting Time</source>
        <translation>Uhrzeit wird eingefügt</translation>
    </message>
    <message>
        <source>Inserting Timestamp</source>
        <translation>Zeitstempel wird eingefügt</translation>
    </message>
    <message>
        <source>Inserting Date</source>
        <translation>Datum wird eingefügt</translation>
    </message>
    <message>
        <source>Obtaining Stack Variable</source>
        <translation>Stapelvariable wird geholt</translation>
    </message>
    <message>
        <source>Saving file locally</source>
        <translation>Datei wird lokal gespeichert</translation>
    </message>
    <message>
        <source>Saving File Remotely</source>
        <translation>Datei wird auf dem Server gespeichert</translation>
    </message>
    <message>
        <source>Mailing File</source>
        <translation>Datei wird gemailt</translation>
    </message>
    <message>
        <source>Mailing File To: </source>
        <translation>Datei wird gemailt an: </translation>
    </message>
    <message>
        <source>Edit Global Variables</source>
        <translation>Globale Variablen bearbeiten</translation>
    </message>
    <message>
        <source>Overlay Editor</source>
        <translation>Overlay-Editor</translation>
    </message>
    <message>
        <source>Select a &amp;variable to insert in the overlay editor:</source>
        <translation>Wählen Sie eine &amp;Variable, die in den Overlay-Editor eingefügt wird:</translation>
    </message>
    <message>
        <source>Overlay ID</source>
        <translation>Overlay-ID</translation>
    </message>
    <message>
        <source>Click on the overlay ID to copy it to the clipboard.</source>
        <translation>Klicken Sie auf die Overlay-ID, um sie in die Zwischenablage zu kopieren.</translation>
    </message>
    <message>
        <source>Variable &amp;Stack:</source>
        <translation>Variablen-&amp;Stapel:</translation>
    </message>
    <message>
        <source>Show Preview</source>
        <translation>Vorschau zeigen</translation>
    </message>
    <message>
        <source>Hide Preview</source>
        <translation>Vorschau ausblenden</translation>
    </message>
    <message>
        <source>Update Variables</source>
        <translation>Variablen aktualisieren</translation>
    </message>
    <message>
        <source>Save Overlay</source>
        <translation>Overlay speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Small Font</source>
        <translation>Kleine Schrift</translation>
    </message>
    <message>
        <source>This variable is at position # </source>
        <translation>Diese Variable steht an Position # </translation>
    </message>
    <message>
        <source>The cursor is at position </source>
        <translation>Der Cursor steht an Position </translation>
    </message>
    <message>
        <source>the overlay has not been saved</source>
        <translation>das Overlay wurde nicht gespeichert</translation>
    </message>
    <message>
        <source>Please type in a title for this overlay.</source>
        <translation>Bitte geben Sie einen Titel für dieses Overlay ein.</translation>
    </message>
    <message>
        <source>Overlay Title</source>
        <translation>Overlay-Titel</translation>
    </message>
    <message>
        <source>There is no free overlay ID left in the overlay directory, so the overlay has not been saved.</source>
        <translation>Im Overlay-Verzeichnis ist keine Overlay-ID mehr frei, daher wurde das Overlay nicht gespeichert.</translation>
    </message>
    <message>
        <source>There was a problem saving the overlay file.</source>
        <translation>Beim Speichern der Overlay-Datei ist ein Problem aufgetreten.</translation>
    </message>
</context>
<context>
    <name>OverlayManagerWindow</name>
    <message>
        <source>Overlays</source>
        <translation>Overlays</translation>
    </message>
    <message>
        <source>Overlay Manager</source>
        <translation>Overlay-Verwaltung</translation>
    </message>
    <message>
        <source>Apply Selected Overlay</source>
        <translation>Gewähltes Overlay anwenden</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>SCHLIESSEN</translation>
    </message>
    <message>
        <source>Create New Overlay</source>
        <translation>Neues Overlay anlegen</translation>
    </message>
    <message>
        <source>Create new group</source>
        <translation>Neue Gruppe anlegen</translation>
    </message>
    <message>
        <source>Edit Overlay</source>
        <translation>Overlay bearbeiten</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Delete Selected Overlay</source>
        <translation>Gewähltes Overlay löschen</translation>
    </message>
    <message>
        <source>Edit Global Variables</source>
        <translation>Globale Variablen bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Group:</source>
        <translation>&amp;Gruppe:</translation>
    </message>
    <message>
        <source>Vantrel has created a new groups configuration file. Please create new groups and overlays to use.</source>
        <translation>Vantrel hat eine neue Gruppen-Konfigurationsdatei angelegt. Bitte legen Sie neue Gruppen und Overlays zur Verwendung an.</translation>
    </message>
    <message>
        <source>There was a problem opening the group configuration file.</source>
        <translation>Beim Öffnen der Gruppen-Konfigurationsdatei ist ein Problem aufgetreten.</translation>
    </message>
    <message>
        <source>There was a problem saving the group configuration file.</source>
        <translation>Beim Speichern der Gruppen-Konfigurationsdatei ist ein Problem aufgetreten.</translation>
    </message>
    <message>
        <source>Please type a new name for this group.</source>
        <translation>Bitte geben Sie einen neuen Namen für diese Gruppe ein.</translation>
    </message>
    <message>
        <source>Add New Overlay Group </source>
        <translation>Neue Overlay-Gruppe hinzufügen </translation>
    </message>
    <message>
        <source>There was a problem creating the group file.</source>
        <translation>Beim Anlegen der Gruppendatei ist ein Problem aufgetreten.</translation>
    </message>
    <message>
        <source>There was a problem saving the group list (groups.zvn).</source>
        <translation>Beim Speichern der Gruppenliste (groups.zvn) ist ein Problem aufgetreten.</translation>
    </message>
    <message>
        <source>An overlay is kept in a group, and no group was created, so %1. Please create a group first.</source>
        <translation>Ein Overlay gehört in eine Gruppe, und es wurde keine Gruppe angelegt, daher: %1. Bitte legen Sie zuerst eine Gruppe an.</translation>
    </message>
    <message>
        <source>You have not selected an overlay.</source>
        <translation>Sie haben kein Overlay ausgewählt.</translation>
    </message>
    <message>
        <source>no overlay was created</source>
        <translation>es wurde kein Overlay angelegt</translation>
    </message>
    <message>
        <source>This overlay file could not be found. Please ensure that the contents of your overlays directory are intact.</source>
        <translation>Diese Overlay-Datei wurde nicht gefunden. Bitte stellen Sie sicher, dass der Inhalt Ihres Overlay-Verzeichnisses vollständig ist.</translation>
    </message>
    <message>
        <source>There was a problem opening the overlay file.</source>
        <translation>Beim Öffnen der Overlay-Datei ist ein Problem aufgetreten.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this overlay?</source>
        <translation>Möchten Sie dieses Overlay wirklich löschen?</translation>
    </message>
    <message>
        <source>You have not selected a group.</source>
        <translation>Sie haben keine Gruppe ausgewählt.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the group %1?</source>
        <translation>Möchten Sie die Gruppe %1 wirklich löschen?</translation>
    </message>
    <message>
        <source>Vantrel has created a new global variables file. Please restart Vantrel after you have made changes.</source>
        <translation>Vantrel hat eine neue Datei für globale Variablen angelegt. Bitte starten Sie Vantrel neu, nachdem Sie Änderungen vorgenommen haben.</translation>
    </message>
    <message>
        <source>There was a problem creating the global variables file.</source>
        <translation>Beim Anlegen der Datei für globale Variablen ist ein Problem aufgetreten.</translation>
    </message>
    <message>
        <source>There was a problem opening the global variables file.</source>
        <translation>Beim Öffnen der Datei für globale Variablen ist ein Problem aufgetreten.</translation>
    </message>
</context>
<context>
    <name>PickListDialog</name>
    <message>
        <source>Pick List</source>
        <translation>Auswahlliste</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PopupOverlayDialog</name>
    <message>
        <source>Popup Overlay Menu</source>
        <translation>Popup-Overlay-Menü</translation>
    </message>
    <message>
        <source>Choose the overlay &amp;group which you would like to appear when you CTRL-click the mouse button</source>
        <translation>Wählen Sie die Overlay-&amp;Gruppe, die erscheinen soll, wenn Sie mit gedrückter STRG-Taste klicken</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>There was a problem saving the popup group (popupgrp.zvn).</source>
        <translation>Beim Speichern der Popup-Gruppe (popupgrp.zvn) ist ein Problem aufgetreten.</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Transfer in Progress</source>
        <translation>Übertragung läuft</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 of %2 bytes</source>
        <translation>%1 von %2 Bytes</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Getting </source>
        <translation>Abrufen von </translation>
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
    <name>PublishSiteWindow</name>
    <message>
        <source>Publish Site</source>
        <translation>Website veröffentlichen</translation>
    </message>
    <message>
        <source>new here</source>
        <translation>neu hier</translation>
    </message>
    <message>
        <source>new there</source>
        <translation>neu dort</translation>
    </message>
    <message>
        <source>changed here</source>
        <translation>hier geändert</translation>
    </message>
    <message>
        <source>changed there</source>
        <translation>dort geändert</translation>
    </message>
    <message>
        <source>changed on both sides</source>
        <translation>auf beiden Seiten geändert</translation>
    </message>
    <message>
        <source>same</source>
        <translation>gleich</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>Hin&amp;zufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>&amp;Vergleichen</translation>
    </message>
    <message>
        <source>&amp;Hide &quot;same&quot;</source>
        <translation>„gleich“ a&amp;usblenden</translation>
    </message>
    <message>
        <source>Include</source>
        <translation>Einbeziehen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Size here</source>
        <translation>Größe hier</translation>
    </message>
    <message>
        <source>Time here</source>
        <translation>Zeit hier</translation>
    </message>
    <message>
        <source>Size there</source>
        <translation>Größe dort</translation>
    </message>
    <message>
        <source>Time there</source>
        <translation>Zeit dort</translation>
    </message>
    <message>
        <source>&amp;Upload</source>
        <translation>&amp;Hochladen</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>He&amp;runterladen</translation>
    </message>
    <message>
        <source>&amp;Mirror to Server</source>
        <translation>Auf den Server &amp;spiegeln</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Sites:</source>
        <translation>&amp;Websites:</translation>
    </message>
    <message>
        <source>&amp;Files:</source>
        <translation>&amp;Dateien:</translation>
    </message>
    <message>
        <source>The site file %1 could not be read.</source>
        <translation>Die Website-Datei %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The site file %1 could not be written: %2</source>
        <translation>Die Website-Datei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Remove the site %1? Its files stay where they are.</source>
        <translation>Die Website %1 entfernen? Ihre Dateien bleiben, wo sie sind.</translation>
    </message>
    <message>
        <source>The drive %1 of the site %2 is not mapped. Please map it again or edit the site.</source>
        <translation>Das Laufwerk %1 der Website %2 ist nicht zugeordnet. Bitte ordnen Sie es neu zu oder bearbeiten Sie die Website.</translation>
    </message>
    <message>
        <source>The record of the last publish, %1, could not be read; the files are compared by size and time.</source>
        <translation>Die Aufzeichnung der letzten Veröffentlichung, %1, konnte nicht gelesen werden; die Dateien werden nach Größe und Zeit verglichen.</translation>
    </message>
    <message>
        <source>Listing %1...</source>
        <translation>%1 wird aufgelistet...</translation>
    </message>
    <message>
        <source>The compare was cancelled.</source>
        <translation>Der Vergleich wurde abgebrochen.</translation>
    </message>
    <message>
        <source>There is no record of an earlier publish for some files: they were judged by size and time alone (within a minute).</source>
        <translation>Für einige Dateien gibt es keine Aufzeichnung einer früheren Veröffentlichung: Sie wurden allein nach Größe und Zeit beurteilt (auf eine Minute genau).</translation>
    </message>
    <message>
        <source>The server folder does not exist yet; Upload makes it.</source>
        <translation>Der Serverordner existiert noch nicht; Hochladen legt ihn an.</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3</source>
        <translation>%1 von %2 Dateien, %3</translation>
    </message>
    <message>
        <source>, about %1 left</source>
        <translation>, noch etwa %1</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Sent %1, downloaded %2, deleted %3, skipped %4, failed %5.</source>
        <translation>%1 gesendet, %2 heruntergeladen, %3 gelöscht, %4 übersprungen, %5 fehlgeschlagen.</translation>
    </message>
    <message>
        <source>No file is ticked for this.</source>
        <translation>Dafür ist keine Datei angehakt.</translation>
    </message>
    <message>
        <source>The record of this publish could not be written to %1: %2</source>
        <translation>Die Aufzeichnung dieser Veröffentlichung konnte nicht nach %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Mirror to Server</source>
        <translation>Auf den Server spiegeln</translation>
    </message>
    <message>
        <source>These %1 files are only on the server and will be deleted there:</source>
        <translation>Diese %1 Dateien gibt es nur auf dem Server; sie werden dort gelöscht:</translation>
    </message>
    <message>
        <source>Files to delete</source>
        <translation>Zu löschende Dateien</translation>
    </message>
    <message>
        <source>&amp;Delete Them</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Sites</source>
        <translation>Websites</translation>
    </message>
    <message>
        <source>Compared files</source>
        <translation>Verglichene Dateien</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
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
    <name>ReplacingUpload</name>
    <message>
        <source>the server&apos;s copy is unchanged</source>
        <translation>die Kopie auf dem Server ist unverändert</translation>
    </message>
    <message>
        <source>; the incomplete upload may be left on it as %1</source>
        <translation>; das unvollständige Hochgeladene liegt dort möglicherweise noch als %1</translation>
    </message>
    <message>
        <source>%1 is in the way of the old page.<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>%1 steht der alten Seite im Weg.<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>nothing was stored under %1</source>
        <translation>unter %1 wurde nichts gespeichert</translation>
    </message>
    <message>
        <source>; an incomplete %1 may be left on it</source>
        <translation>; ein unvollständiges %1 liegt dort möglicherweise noch</translation>
    </message>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>the server&apos;s copy was put back and is unchanged</source>
        <translation>die Kopie auf dem Server wurde zurückgestellt und ist unverändert</translation>
    </message>
    <message>
        <source>; the new page may be left on it as %1</source>
        <translation>; die neue Seite liegt dort möglicherweise noch als %1</translation>
    </message>
    <message>
        <source>the server&apos;s copy could not be put back: it is kept as %1, and the new page as %2</source>
        <translation>die Kopie auf dem Server konnte nicht zurückgestellt werden: sie ist als %1 aufbewahrt, die neue Seite als %2</translation>
    </message>
</context>
<context>
    <name>RevisionManagerDialog</name>
    <message>
        <source>Revision Manager</source>
        <translation>Revisionsverwaltung</translation>
    </message>
    <message>
        <source>&amp;Current Backups:</source>
        <translation>&amp;Vorhandene Sicherungen:</translation>
    </message>
    <message>
        <source>Open This Version</source>
        <translation>Diese Version öffnen</translation>
    </message>
    <message>
        <source>Delete All Revisions</source>
        <translation>Alle Revisionen löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>You do not have a version selected.</source>
        <translation>Sie haben keine Version ausgewählt.</translation>
    </message>
    <message>
        <source>Untitled - Restored </source>
        <translation>Unbenannt - Wiederhergestellt </translation>
    </message>
    <message>
        <source>Are you sure you want to clear the entire list of revisions?</source>
        <translation>Möchten Sie die gesamte Liste der Revisionen wirklich löschen?</translation>
    </message>
    <message>
        <source>There was an error clearing the revision history.</source>
        <translation>Beim Löschen der Revisionsliste ist ein Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>SaveDocumentDialog</name>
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
    <name>SiteDialog</name>
    <message>
        <source>Site</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Local folder:</source>
        <translation>Lo&amp;kaler Ordner:</translation>
    </message>
    <message>
        <source>&amp;Drive:</source>
        <translation>&amp;Laufwerk:</translation>
    </message>
    <message>
        <source>&amp;Server folder:</source>
        <translation>&amp;Serverordner:</translation>
    </message>
    <message>
        <source>Leave &amp;out (one a line):</source>
        <translation>&amp;Weglassen (eines je Zeile):</translation>
    </message>
    <message>
        <source>&amp;Connections at once:</source>
        <translation>&amp;Verbindungen gleichzeitig:</translation>
    </message>
    <message>
        <source>Please give the site a name.</source>
        <translation>Bitte geben Sie der Website einen Namen.</translation>
    </message>
    <message>
        <source>Please enter the local folder of the site.</source>
        <translation>Bitte geben Sie den lokalen Ordner der Website ein.</translation>
    </message>
    <message>
        <source>Please map a remote drive for the site first.</source>
        <translation>Bitte ordnen Sie zuerst ein Remote-Laufwerk für die Website zu.</translation>
    </message>
</context>
<context>
    <name>SitePublish</name>
    <message>
        <source>The local folder %1 does not exist.</source>
        <translation>Der lokale Ordner %1 existiert nicht.</translation>
    </message>
</context>
<context>
    <name>SiteSync</name>
    <message>
        <source>The publish was cancelled.</source>
        <translation>Das Veröffentlichen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The local file is gone.</source>
        <translation>Die lokale Datei ist nicht mehr da.</translation>
    </message>
    <message>
        <source>The server has a folder of this name.</source>
        <translation>Der Server hat einen Ordner dieses Namens.</translation>
    </message>
    <message>
        <source>The local file could not be read.</source>
        <translation>Die lokale Datei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The downloaded file could not be put in its place.</source>
        <translation>Die heruntergeladene Datei konnte nicht an ihre Stelle gesetzt werden.</translation>
    </message>
    <message>
        <source>The server folder %1 could not be listed: %2</source>
        <translation>Der Serverordner %1 konnte nicht aufgelistet werden: %2</translation>
    </message>
    <message>
        <source>Changed on both sides; skipped.</source>
        <translation>Auf beiden Seiten geändert; übersprungen.</translation>
    </message>
</context>
<context>
    <name>SiteUpload</name>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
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
    <name>UploadFileDialog</name>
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
    <name>WebPreview</name>
    <message>
        <source>The page is larger than %1 MB, the most one retrieval may hold; the retrieval was stopped.</source>
        <translation>Die Seite ist größer als %1 MB, das Höchste, was ein Abruf fassen kann; der Abruf wurde angehalten.</translation>
    </message>
</context>
<context>
    <name>overlayui</name>
    <message>
        <source>Error:</source>
        <translation>Fehler:</translation>
    </message>
</context>
</TS>
