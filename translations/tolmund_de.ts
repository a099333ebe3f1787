<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Artwork</name>
    <message>
        <source>Your own homepage in a few questions</source>
        <translation>Ihre eigene Homepage in ein paar Fragen</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Absatz</translation>
    </message>
    <message>
        <source>Bullets</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>BrowserPreview</name>
    <message>
        <source>Reload Preview After T&amp;yping</source>
        <translation>Vorschau nach dem Tippen neu l&amp;aden</translation>
    </message>
</context>
<context>
    <name>CBulletTextDlg</name>
    <message>
        <source>Enter bullet text</source>
        <translation>Aufzählungstext eingeben</translation>
    </message>
    <message>
        <source>&amp;Enter your bullet item text below:</source>
        <translation>&amp;Geben Sie unten den Text des Aufzählungspunkts ein:</translation>
    </message>
    <message>
        <source>Note: The listbox on the previous dialog will only display a single line for this item when you press ok but your entire entry will be preserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CBulletsPage</name>
    <message>
        <source>Add a bullet list to your homepage</source>
        <translation>Eine Aufzählung für Ihre Homepage</translation>
    </message>
    <message>
        <source>HTML provides built-in support for simple bullet lists. Tolmund makes it easy to incorporate one into your homepage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the &quot;insert&quot; button below to add bullet items. If you want to change the ordering, use the up and down buttons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional &amp;title for your list:</source>
        <translation>Optionaler &amp;Titel Ihrer Liste:</translation>
    </message>
    <message>
        <source>Bullet items</source>
        <translation>Aufzählungspunkte</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
</context>
<context>
    <name>CCompletePage</name>
    <message>
        <source>Interview complete</source>
        <translation>Interview abgeschlossen</translation>
    </message>
    <message>
        <source>&amp;File name:</source>
        <translation>&amp;Dateiname:</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>All done! After saving your information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>you&apos;ll be all set to view your new homepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with your favorite WEB browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Most HTML documents on PCs carry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file extension HTM. However, you&apos;ll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>find that HTML documents on Unix and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC systems carry the full HTML extension.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you eventually copy your homepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to a Unix WEB server system you might</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>consider making sure it&apos;s renamed to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>have a lower-case name and carry the</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML extension.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEmailPage</name>
    <message>
        <source>Provide users with a way to send you e-mail</source>
        <translation>Eine Möglichkeit, Ihnen E-Mail zu schicken</translation>
    </message>
    <message>
        <source>How about providing an e-mail link on your homepage?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s an easy way to allow users to contact you if they have questions or simply want to correspond.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you elect to place an e-mail link on your homepage, Tolmund will utilize the &quot;mailto:&quot; keyword of HTML. Most WEB browswers recognize this feature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your &amp;e-mail address below.</source>
        <translation>Geben Sie unten Ihre &amp;E-Mail-Adresse ein.</translation>
    </message>
    <message>
        <source>(for example: jane.doe@example.com)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include e-mail link</source>
        <translation>E-Mail-Link aufnehmen</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Beispiele</translation>
    </message>
</context>
<context>
    <name>CEmailTipsDlg</name>
    <message>
        <source>E-Mail Address Tips</source>
        <translation>Tipps zu E-Mail-Adressen</translation>
    </message>
    <message>
        <source>A CompuServe member ID is two numbers separated by a comma, such as 71234,567. Write the comma as a period and add the service&apos;s domain: 71234.567@compuserve.com</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An MCI Mail address is a number such as 123-4567. Leave out the dash and add the service&apos;s domain: 1234567@mcimail.com</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Prodigy member ID is a code of letters and digits such as ABCD12A. Write it in lower case and add the service&apos;s domain: abcd12a@prodigy.com</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CInterview</name>
    <message>
        <source>not included</source>
        <translation>nicht aufgenommen</translation>
    </message>
</context>
<context>
    <name>CLinksPage</name>
    <message>
        <source>Add links to your favorite locations on the WEB</source>
        <translation>Links zu Ihren Lieblingsorten im WEB</translation>
    </message>
    <message>
        <source>How about adding a link or two to your homepage? You can also include some of Tolmund&apos;s favorite links.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Personal &amp;Links</source>
        <translation>Persönliche &amp;Links</translation>
    </message>
    <message>
        <source>Personal link %1</source>
        <translation>Persönlicher Link %1</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Include Tolmund&apos;s favorite links</source>
        <translation>Tolmunds Lieblingslinks aufnehmen</translation>
    </message>
</context>
<context>
    <name>CParagraphPage</name>
    <message>
        <source>Add some text to your WEB page</source>
        <translation>Etwas Text für Ihre WEB-Seite</translation>
    </message>
    <message>
        <source>Would you like to add a paragraph of text to your WEB page? Perhaps you might like to introduce yourself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include a paragraph</source>
        <translation>Einen Absatz aufnehmen</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Absatz</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
</context>
<context>
    <name>CPicturePage</name>
    <message>
        <source>Select a picture to include on your page</source>
        <translation>Ein Bild für Ihre Seite</translation>
    </message>
    <message>
        <source>Want to snaz-up your WEB page?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One way to do that is to include a picture. The standard image format on the WEB is GIF, although some viewers also read JPEG images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s a good idea to avoid including extremely large images They take a very long time to download using modems.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include picture on page</source>
        <translation>Bild auf der Seite zeigen</translation>
    </message>
    <message>
        <source>Center picture on page</source>
        <translation>Bild auf der Seite zentrieren</translation>
    </message>
    <message>
        <source>&amp;Image location:</source>
        <translation>&amp;Ort des Bildes:</translation>
    </message>
    <message>
        <source>&amp;Locate</source>
        <translation>&amp;Suchen</translation>
    </message>
</context>
<context>
    <name>CSummaryDlg</name>
    <message>
        <source>Tolmund Summary</source>
        <translation>Tolmund: Zusammenfassung</translation>
    </message>
    <message>
        <source>File Locations</source>
        <translation>Speicherorte</translation>
    </message>
    <message>
        <source>A WEB page (HTML file) was created and is located at:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A linked picture (if one was specified) is located at:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What Next?</source>
        <translation>Wie weiter?</translation>
    </message>
    <message>
        <source>Now that you&apos;ve created an HTML file you can view it with your favoriate WEB browser (such as NetScape or Mosaic). If you want to have your homepage viewed by others on the Internet you&apos;ll have to upload it to a system that is running a WEB server.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTitlePage</name>
    <message>
        <source>Select a Title for your WEB page</source>
        <translation>Ein Titel für Ihre WEB-Seite</translation>
    </message>
    <message>
        <source>&amp;Title (and document heading):</source>
        <translation>&amp;Titel (und Überschrift):</translation>
    </message>
    <message>
        <source>&amp;Subheading (optional):</source>
        <translation>&amp;Unterüberschrift (optional):</translation>
    </message>
    <message>
        <source>Include a horizontal line after headings</source>
        <translation>Eine waagrechte Linie nach den Überschriften</translation>
    </message>
    <message>
        <source>Center headings on page</source>
        <translation>Überschriften zentrieren</translation>
    </message>
    <message>
        <source>(using NetScape enhancements)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWelcomePage</name>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Welcome to Tolmund:</source>
        <translation>Willkommen bei Tolmund:</translation>
    </message>
</context>
<context>
    <name>CWizardPage</name>
    <message>
        <source>&lt; &amp;Previous</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Begin &gt;</source>
        <translation>&amp;Beginnen &gt;</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
    <name>Messages</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Confirm Save As</source>
        <translation>Speichern unter bestätigen</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>BULLETS</source>
        <translation>AUFZÄHLUNG</translation>
    </message>
    <message>
        <source>COMPLETE</source>
        <translation>FERTIG</translation>
    </message>
    <message>
        <source>EMAIL</source>
        <translation>E-MAIL</translation>
    </message>
    <message>
        <source>INTRO</source>
        <translation>EINFÜHRUNG</translation>
    </message>
    <message>
        <source>LINKS</source>
        <translation>LINKS</translation>
    </message>
    <message>
        <source>PARAGRAPH</source>
        <translation>ABSATZ</translation>
    </message>
    <message>
        <source>PICTURE</source>
        <translation>BILD</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TITEL</translation>
    </message>
    <message>
        <source>WELCOME</source>
        <translation>WILLKOMMEN</translation>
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
    <name>StringTable</name>
    <message>
        <source>GIF images (*.GIF)|*.gif||</source>
        <translation>GIF-Bilder (*.GIF)|*.gif||</translation>
    </message>
    <message>
        <source>An error was encountered writing to the file specified in the completion screen. Please enter another file name as well as check disk space and permissions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing to specified file</source>
        <translation>Fehler beim Schreiben der angegebenen Datei</translation>
    </message>
    <message>
        <source>You need to enter a valid file name into which your new WEB page HTML codes will be written. Use the &quot;select&quot; button to locate an appropriate name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An entry is required for the file name field.</source>
        <translation>Das Feld Dateiname muss ausgefüllt sein.</translation>
    </message>
    <message>
        <source>You marked the checkbox indicating your desire to have a picture included but haven&apos;t entered anything in the name field. Do you want to continue anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected entry for image file name not found</source>
        <translation>Kein Name der Bilddatei angegeben</translation>
    </message>
    <message>
        <source>HTML Files (*.HTM)|*.htm||</source>
        <translation>HTML-Dateien (*.HTM)|*.htm||</translation>
    </message>
    <message>
        <source>Some WEB viewers can&apos;t resolve DOS pathnames properly. Is it ok to make a copy of the image file you selected and place it in the same directory as your WEB page?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Copy of Image File</source>
        <translation>Kopie der Bilddatei anlegen</translation>
    </message>
    <message>
        <source>Text Files (*.TXT)|*.txt||</source>
        <translation>Textdateien (*.TXT)|*.txt||</translation>
    </message>
</context>
</TS>
