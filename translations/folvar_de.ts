<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BrowserLink</name>
    <message>
        <source>Find Netscape (or other browser).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Web Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*.*)|*.*|Executables (*.exe)|*.exe|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*.*)|*.*|Executables (*.exe)|*|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose your Web browser first...<byte value="xd"/>
You may select it from the Window menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Option requires Netscape, Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select your Web browser for this option to work.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation type="unfinished"></translation>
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
    <name>ElementDialogs</name>
    <message>
        <source>All Files (*.*)|*.*|Graphic Files (*.jpg);(*.gif);(*.png);(*.webp);(*.svg);(*.avif);(*.bmp)|*.jpg;*.jpeg;*.gif;*.png;*.webp;*.svg;*.avif;*.bmp|</source>
        <translation>Alle Dateien (*.*)|*.*|Bilddateien (*.jpg);(*.gif);(*.png);(*.webp);(*.svg);(*.avif);(*.bmp)|*.jpg;*.jpeg;*.gif;*.png;*.webp;*.svg;*.avif;*.bmp|</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|HTML Files (*.htm);(*.html)|*.htm;*.html|Text Files (*.txt)|*.txt|</source>
        <translation>Alle Dateien (*.*)|*.*|HTML-Dateien (*.htm);(*.html)|*.htm;*.html|Textdateien (*.txt)|*.txt|</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|</source>
        <translation>Alle Dateien (*.*)|*.*|</translation>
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
        <source>%1 already exists beside the page. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be copied to %1<byte value="xd"/>
<byte value="xd"/>
%2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find File</source>
        <translation>Datei suchen</translation>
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
    <name>FindReplace</name>
    <message>
        <source>Cannot find &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished!</source>
        <translation type="unfinished"></translation>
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
    <name>HelpWindow</name>
    <message>
        <source>&lt;h1&gt;The Dunmere Folvarin&lt;/h1&gt;
&lt;h2&gt;Contents&lt;/h2&gt;
&lt;ul&gt;
&lt;li&gt;&lt;a href=&quot;#documents&quot;&gt;Documents&lt;/a&gt;&lt;/li&gt;
&lt;li&gt;&lt;a href=&quot;#tags&quot;&gt;Tags and elements&lt;/a&gt;&lt;/li&gt;
&lt;li&gt;&lt;a href=&quot;#find&quot;&gt;Find, replace and conversions&lt;/a&gt;&lt;/li&gt;
&lt;li&gt;&lt;a href=&quot;#browser&quot;&gt;Viewing the page in a browser&lt;/a&gt;&lt;/li&gt;
&lt;li&gt;&lt;a href=&quot;#display&quot;&gt;Fonts and colours&lt;/a&gt;&lt;/li&gt;
&lt;/ul&gt;
&lt;h2 id=&quot;documents&quot;&gt;Documents&lt;/h2&gt;
&lt;p&gt;File New opens an empty document; the New button opens one holding the default page skeleton.
Open reads a file, Save writes the document back to its file followed by one line end, and Save As
asks for a name (it asks before overwriting a file that holds anything). Closing a changed
document asks whether to save it. The last four files opened or saved under a new name are listed
at the end of the File menu.&lt;/p&gt;
&lt;h2 id=&quot;tags&quot;&gt;Tags and elements&lt;/h2&gt;
&lt;p&gt;The buttons of the tool strips and the Tags menu wrap the selected text in tags; with nothing
selected they insert the tags at the caret and leave it between them. Window, Lower Case Tags
inserts every tag in lower case. The Document menu builds the page body, tables, forms and frames,
and Default Template puts the page skeleton in place of the document&apos;s text.&lt;/p&gt;
&lt;h2 id=&quot;find&quot;&gt;Find, replace and conversions&lt;/h2&gt;
&lt;p&gt;Edit, Find searches the document up or down, with or without matching case; Find Next (F3)
repeats the search. Edit, Replace replaces the first or every occurrence (always matching case).
Document, Conversions turns the line ends into or from the Macintosh and UNIX forms. Edit,
Time/Date inserts the current date and time.&lt;/p&gt;
&lt;h2 id=&quot;browser&quot;&gt;Viewing the page in a browser&lt;/h2&gt;
&lt;p&gt;Choose the browser with Window, Select Web Browser. Launch starts it with the document&apos;s file
as last saved. Window, Link to Netcape adds Update, which makes a running Netscape window open the
document&apos;s file, and Reload, which saves the document and makes that window reload it.&lt;/p&gt;
&lt;h2 id=&quot;display&quot;&gt;Fonts and colours&lt;/h2&gt;
&lt;p&gt;Window, Font, Text Color and Background change how the text is shown on screen and are
remembered for new documents. They never change the file.&lt;/p&gt;
&lt;p&gt;Press and hold a tool button to see what it does in the status bar.&lt;/p&gt;
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Dunmere Folvarin Help</source>
        <translation>Hilfe zu The Dunmere Folvarin</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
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
    <name>TagTable</name>
    <message>
        <source>&amp;Lists</source>
        <translation>&amp;Listen</translation>
    </message>
    <message>
        <source>&amp;Font Options</source>
        <translation>&amp;Schriftoptionen</translation>
    </message>
    <message>
        <source>&amp;Paragraph</source>
        <translation>&amp;Absatz</translation>
    </message>
    <message>
        <source>C&amp;haracters</source>
        <translation>&amp;Zeichen</translation>
    </message>
    <message>
        <source>Table Options</source>
        <translation>Tabellenoptionen</translation>
    </message>
    <message>
        <source>&amp;Other</source>
        <translation>&amp;Weitere</translation>
    </message>
    <message>
        <source>&amp;Internet Explorer</source>
        <translation>&amp;Internet Explorer</translation>
    </message>
    <message>
        <source>Background Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMG Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marquee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter An Anchor Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter an Align Value:<byte value="xd"/>(for example TOP, LEFT, BOTTOM, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. I&apos;m just in a bad mood.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Definition List</source>
        <translation>&amp;Definitionsliste</translation>
    </message>
    <message>
        <source>&amp;Unordered List</source>
        <translation>&amp;Ungeordnete Liste</translation>
    </message>
    <message>
        <source>O&amp;rdered List</source>
        <translation>Geo&amp;rdnete Liste</translation>
    </message>
    <message>
        <source>&amp;Menu</source>
        <translation>&amp;Menü</translation>
    </message>
    <message>
        <source>&lt;LI&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;DT&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;DD&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;BIG&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;SMALL&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;BLINK&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;SUB&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;SUP&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;EM&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;STRONG&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;S&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;CODE&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;SAMP&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;KBD&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;CITE&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;TT&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Font Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Font Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;DIV&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block Quote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclamation Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quotation Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dollar Sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent Sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ampersand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Parenthesis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Parenthesis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asterisk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plus Sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less Than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equal Sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grater Than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commercial At </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Square Bracket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Square Bracket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverted Exclamation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cent Sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fraction One-Fourth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fraction One-Half</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fraction Three-Fourths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALIGN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter ALIGN Value: LEFT, CENTER, or RIGHT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. I am too tired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VALIGN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter VALIGN Value: TOP, MIDDLE, or BOTTOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. I don&apos;t feel like it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COLSPAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter COLSPAN value:  it specifies how many columns of the table a cell should span</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. I only do things when I want to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROWSPAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter COLSPAN value:  it specifies how many rows of the table a cell should span</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. No one has fed me today.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NOWRAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;NOBR&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;WBR&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BGPROPERTIES=FIXED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LEFTMARGIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Left Margin Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TOPMARGIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Top Margin Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;BGSOUND&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give URL name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FACE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONTROLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DYNSRC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input DYNSRC URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many loops? or type INFINITE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START=FILEOPEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START=MOUSEOVER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;MARQUEE&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert value: TOP, MIDDLE, or BOTTOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BEHAVIOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert value: SCROLL, SLIDE, or ALTERNATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIRECTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert value: LEFT or RIGHT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HEIGHT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height amount:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCROLLAMOUNT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCROLLAMOUNT value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCROLLDELAY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCROLLDELAY value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WIDTH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WIDTH amount:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;MAP&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I wasn&apos;t able to complete this request.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Possible reasons:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. No data was entered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. You pressed Cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Data or Cancel Button Pressed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>folvar</name>
    <message>
        <source>folvar: another copy is running and could not be given the files
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmBody</name>
    <message>
        <source>Body</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>&amp;Background Color:</source>
        <translation>&amp;Hintergrundfarbe:</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>&amp;Link</source>
        <translation>&amp;Link</translation>
    </message>
    <message>
        <source>&amp;V Link</source>
        <translation>&amp;Besuchter Link</translation>
    </message>
    <message>
        <source>&amp;A Link</source>
        <translation>&amp;Aktiver Link</translation>
    </message>
    <message>
        <source>C&amp;hoose Color</source>
        <translation>Farbe &amp;wählen</translation>
    </message>
    <message>
        <source>Background &amp;Graphic:</source>
        <translation>Hintergrundb&amp;ild:</translation>
    </message>
    <message>
        <source>Forward Slashes</source>
        <translation>Schrägstriche vorwärts</translation>
    </message>
    <message>
        <source>Hel&amp;p</source>
        <translation>Hilf&amp;e</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>You must click on a word such as TEXT before pressing Choose Color!<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>V Link</source>
        <translation>Besuchter Link</translation>
    </message>
    <message>
        <source>A Link</source>
        <translation>Aktiver Link</translation>
    </message>
</context>
<context>
    <name>frmEmbed</name>
    <message>
        <source>Embed</source>
        <translation>Einbetten</translation>
    </message>
    <message>
        <source>File or address</source>
        <translation>Datei oder Adresse</translation>
    </message>
    <message>
        <source>Forward Slashes</source>
        <translation>Schrägstriche vorwärts</translation>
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
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
    <message>
        <source>Find File</source>
        <translation>Datei suchen</translation>
    </message>
</context>
<context>
    <name>frmFind</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd What:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Match &amp;Case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Aufwärts</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>A&amp;bwärts</translation>
    </message>
</context>
<context>
    <name>frmFolvarin</name>
    <message>
        <source>There is no document loaded or you pressed Cancel.</source>
        <translation>Es ist kein Dokument geladen, oder Sie haben Abbrechen gewählt.</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|HTML Files (*.htm);(*.html);(*.shtml)|*.htm;*.html;*.shtml|Text Files (*.txt)|*.txt|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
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
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles markieren</translation>
    </message>
    <message>
        <source>Time/Date</source>
        <translation>Uhrzeit/Datum</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>F&amp;ind Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Go to Line...</source>
        <translation>&amp;Gehe zu Zeile...</translation>
    </message>
    <message>
        <source>&amp;Tags</source>
        <translation>&amp;Tags</translation>
    </message>
    <message>
        <source>&amp;Document</source>
        <translation>D&amp;okument</translation>
    </message>
    <message>
        <source>&amp;Default Template</source>
        <translation>&amp;Standardvorlage</translation>
    </message>
    <message>
        <source>&amp;Conversions</source>
        <translation>&amp;Umwandlungen</translation>
    </message>
    <message>
        <source>&amp;Convert FROM Macintosh format</source>
        <translation>&amp;Von Macintosh-Format umwandeln</translation>
    </message>
    <message>
        <source>C&amp;onvert TO Macintosh format</source>
        <translation>&amp;In Macintosh-Format umwandeln</translation>
    </message>
    <message>
        <source>Convert &amp;FROM UNIX format</source>
        <translation>V&amp;on UNIX-Format umwandeln</translation>
    </message>
    <message>
        <source>Convert &amp;TO UNIX format</source>
        <translation>I&amp;n UNIX-Format umwandeln</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Über&amp;lappend</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Symbole anordnen</translation>
    </message>
    <message>
        <source>Lo&amp;wer Case Tags</source>
        <translation>Tags in &amp;Kleinbuchstaben</translation>
    </message>
    <message>
        <source>Line &amp;Numbers</source>
        <translation>Zeilen&amp;nummern</translation>
    </message>
    <message>
        <source>&amp;Word Wrap</source>
        <translation>Zeilen&amp;umbruch</translation>
    </message>
    <message>
        <source>Fon&amp;t</source>
        <translation>Schrif&amp;tart</translation>
    </message>
    <message>
        <source>Te&amp;xt Color</source>
        <translation>Te&amp;xtfarbe</translation>
    </message>
    <message>
        <source>Bac&amp;kground</source>
        <translation>Hinter&amp;grund</translation>
    </message>
    <message>
        <source>Select Web &amp;Browser</source>
        <translation>Web&amp;browser wählen</translation>
    </message>
    <message>
        <source>Pre&amp;view in Browser</source>
        <translation>&amp;Vorschau im Browser</translation>
    </message>
    <message>
        <source>The preview could not be shown in a browser.</source>
        <translation>Die Vorschau konnte in keinem Browser gezeigt werden.</translation>
    </message>
    <message>
        <source>&amp;Link to Netcape</source>
        <translation>Mit Netcape verbin&amp;den</translation>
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
        <source>This will overwrite current document!  Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>The document could not be saved to %1<byte value="xd"/>
<byte value="xd"/>
%2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Overwrite File?</source>
        <translation>Datei überschreiben?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Do you want to save?</source>
        <translation>Möchten Sie speichern?</translation>
    </message>
    <message>
        <source>Save Document?</source>
        <translation>Dokument speichern?</translation>
    </message>
    <message>
        <source>The document could not be printed.<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is set up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Dunmere Folvarin 2.4<byte value="xd"/>
<byte value="xd"/>
An HTML tag editor.<byte value="xd"/>
For help on its commands, choose Help from the Help menu (F1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About: The Dunmere Folvarin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved to %1<byte value="xd"/>
<byte value="xd"/>
%2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Creates a new document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens a document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Saves the current document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Prints the current document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Cut Text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy Text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste Text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold tags.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic tags.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline tags.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert a line break in the document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert a horizontal rule in the document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center tags.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes fonts Size, Color, and Face options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preformatted text tags.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link</source>
        <translation type="unfinished">Link</translation>
    </message>
    <message>
        <source>Links a URL to the selected text in the document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished">Bild</translation>
    </message>
    <message>
        <source>Adds images to the document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creates an Anchor in the document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Embed</source>
        <translation type="unfinished">Einbetten</translation>
    </message>
    <message>
        <source>Embeds a file into the document - Shockwave, Java, AVI files, etc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Launch</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Launches Web browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>Saves document and reloads Web browser with saved file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Updates Web browser with current active Folvarin document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>Colour &amp;HTML</source>
        <translation>&amp;HTML färben</translation>
    </message>
    <message>
        <source>&amp;Body</source>
        <translation>&amp;Body</translation>
    </message>
    <message>
        <source>For&amp;m</source>
        <translation>For&amp;mular</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>&amp;Tabelle</translation>
    </message>
    <message>
        <source>&amp;Frames</source>
        <translation>&amp;Frames</translation>
    </message>
    <message>
        <source>Heading %1 tags.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmFont</name>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>C&amp;hoose Color</source>
        <translation>Farbe &amp;wählen</translation>
    </message>
    <message>
        <source>Choose &amp;Face</source>
        <translation>Schrift&amp;art wählen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>Font &amp;Size:</source>
        <translation>Schrift&amp;größe:</translation>
    </message>
    <message>
        <source>Font Co&amp;lor:</source>
        <translation>Schrift&amp;farbe:</translation>
    </message>
    <message>
        <source>Font F&amp;ace:</source>
        <translation>Schrift&amp;name:</translation>
    </message>
</context>
<context>
    <name>frmForm</name>
    <message>
        <source>Forms</source>
        <translation>Formulare</translation>
    </message>
    <message>
        <source>Text Box</source>
        <translation>Textfeld</translation>
    </message>
    <message>
        <source>Text Area</source>
        <translation>Textbereich</translation>
    </message>
    <message>
        <source>Radio Button</source>
        <translation>Optionsfeld</translation>
    </message>
    <message>
        <source>Check Box</source>
        <translation>Kontrollkästchen</translation>
    </message>
    <message>
        <source>List Box</source>
        <translation>Listenfeld</translation>
    </message>
    <message>
        <source>Password Box</source>
        <translation>Kennwortfeld</translation>
    </message>
    <message>
        <source>Hidden Box</source>
        <translation>Verstecktes Feld</translation>
    </message>
    <message>
        <source>Reset Button</source>
        <translation>Knopf Zurücksetzen</translation>
    </message>
    <message>
        <source>Submit Button</source>
        <translation>Knopf Absenden</translation>
    </message>
    <message>
        <source>Form Template</source>
        <translation>Formularvorlage</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>&amp;Wert:</translation>
    </message>
    <message>
        <source>Max &amp;Length:</source>
        <translation>Max. &amp;Länge:</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Zeilen:</translation>
    </message>
    <message>
        <source>Colu&amp;mns:</source>
        <translation>&amp;Spalten:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>Incorrect Value</source>
        <translation>Ungültiger Wert</translation>
    </message>
    <message>
        <source>Please Insert Action for POST</source>
        <translation>Bitte die Aktion für POST eingeben</translation>
    </message>
    <message>
        <source>Insert Action</source>
        <translation>Aktion eingeben</translation>
    </message>
</context>
<context>
    <name>frmFrame</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FrameSet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NoFrames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select An Option</source>
        <translation>Wählen Sie eine Option</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Zeilen:</translation>
    </message>
    <message>
        <source>&amp;Cols:</source>
        <translation>&amp;Spalten:</translation>
    </message>
    <message>
        <source>&amp;Src:</source>
        <translation>&amp;Quelle:</translation>
    </message>
    <message>
        <source>Forward Slashes</source>
        <translation>Schrägstriche vorwärts</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Margin &amp;Width:</source>
        <translation>Rand&amp;breite:</translation>
    </message>
    <message>
        <source>Margin &amp;Height:</source>
        <translation>Rand&amp;höhe:</translation>
    </message>
    <message>
        <source>Scrolling</source>
        <translation>Bildlauf</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>No Resize</source>
        <translation>Größe fest</translation>
    </message>
    <message>
        <source>Insert Tag</source>
        <translation>Tag einfügen</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Note: You Must Insert Frames BEFORE any &lt;BODY&gt; tag in your document!</source>
        <translation>Hinweis: Frames müssen VOR jedem &lt;BODY&gt;-Tag des Dokuments stehen!</translation>
    </message>
</context>
<context>
    <name>frmGraphicLink</name>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Forward Slashes</source>
        <translation>Schrägstriche vorwärts</translation>
    </message>
    <message>
        <source>ISMAP</source>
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
    <message>
        <source>&amp;Graphic File:</source>
        <translation>&amp;Bilddatei:</translation>
    </message>
    <message>
        <source>&amp;Low Source:</source>
        <translation>&amp;Vorschaubild:</translation>
    </message>
    <message>
        <source>&amp;Alternate Text:</source>
        <translation>&amp;Alternativtext:</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>B&amp;reite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
    <message>
        <source>H&amp;Space:</source>
        <translation>Abstand &amp;waagrecht:</translation>
    </message>
    <message>
        <source>&amp;VSpace:</source>
        <translation>Abstand s&amp;enkrecht:</translation>
    </message>
    <message>
        <source>&amp;Border:</source>
        <translation>Rah&amp;men:</translation>
    </message>
    <message>
        <source>Al&amp;ign:</source>
        <translation>Ausr&amp;ichtung:</translation>
    </message>
    <message>
        <source>&amp;Use Map:</source>
        <translation>Bild&amp;karte:</translation>
    </message>
</context>
<context>
    <name>frmHRInput</name>
    <message>
        <source>HR Input</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>No Shade</source>
        <translation>Ohne Schatten</translation>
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
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Thickness</source>
        <translation>&amp;Stärke</translation>
    </message>
    <message>
        <source>&amp;Align:</source>
        <translation>&amp;Ausrichtung:</translation>
    </message>
</context>
<context>
    <name>frmLinks</name>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Forward Slashes</source>
        <translation>Schrägstriche vorwärts</translation>
    </message>
    <message>
        <source>&amp;Anchor:</source>
        <translation>&amp;Anker:</translation>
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
        <source>&amp;URL OR FILE:</source>
        <translation>&amp;URL ODER DATEI:</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>Tar&amp;get:</source>
        <translation>&amp;Ziel:</translation>
    </message>
    <message>
        <source>The # part of the address: the name of a place in that page, written after #</source>
        <translation>Der Teil der Adresse nach #: der Name einer Stelle in jener Seite</translation>
    </message>
</context>
<context>
    <name>frmReplace</name>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Find Text:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Replace &amp;With:</source>
        <translation>&amp;Ersetzen durch:</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Alle ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Replacements are case sensitive!</source>
        <translation>Beim Ersetzen zählt die Groß-/Kleinschreibung!</translation>
    </message>
</context>
<context>
    <name>frmTable</name>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Select Number of Rows and Columns FIRST!</source>
        <translation>ZUERST die Zahl der Zeilen und Spalten wählen!</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Header row</source>
        <translation>Kopfzeile</translation>
    </message>
    <message>
        <source>Table cells</source>
        <translation>Tabellenzellen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Zeilen:</translation>
    </message>
    <message>
        <source>Co&amp;lumns:</source>
        <translation>&amp;Spalten:</translation>
    </message>
    <message>
        <source>Ca&amp;ption:</source>
        <translation>&amp;Beschriftung:</translation>
    </message>
    <message>
        <source>Cell Pa&amp;dding:</source>
        <translation>Zellen&amp;innenabstand:</translation>
    </message>
    <message>
        <source>Cell &amp;Spacing:</source>
        <translation>Zellen&amp;abstand:</translation>
    </message>
    <message>
        <source>&amp;Border Width:</source>
        <translation>&amp;Rahmenbreite:</translation>
    </message>
    <message>
        <source>Table &amp;Width:</source>
        <translation>&amp;Tabellenbreite:</translation>
    </message>
    <message>
        <source>&amp;InputTable Data Here:</source>
        <translation>&amp;Daten der Tabelle hier eingeben:</translation>
    </message>
    <message>
        <source>Column Widt&amp;h:</source>
        <translation>Spalten&amp;weite:</translation>
    </message>
</context>
<context>
    <name>frmTemplate</name>
    <message>
        <source>Document text</source>
        <translation>Dokumenttext</translation>
    </message>
</context>
</TS>
