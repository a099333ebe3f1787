/*
 * Gives the numbers by which pages, controls and texts are named throughout the program. Each
 * group is a number space of its own, and values repeat between groups: 212 is both a dialog and
 * an icon. A number therefore means something only together with the kind of thing it is used for.
 */
#pragma once

// Result codes that end a page and drive the interview.
constexpr int IDCANCEL = 2;
// A page hands one of these to EndDialog, as CPicturePage::OnNext does with ID_PAGE_NEXT, so they
// must differ from each other and from IDCANCEL.
constexpr int ID_PAGE_PREVIOUS = 100;
constexpr int ID_PAGE_NEXT = 200;
constexpr int ID_PAGE_DONE = 300;
// The completion page's Done after a failed write: the page is shown again.
constexpr int ID_PAGE_AGAIN = 301;

// Dialog templates.
constexpr int IDD_WELCOME = 201;
constexpr int IDD_SPLASH = 202;
constexpr int IDD_TITLE = 203;
constexpr int IDD_PICTURE = 204;
constexpr int IDD_PARAGRAPH = 205;
constexpr int IDD_LINKS = 206;
constexpr int IDD_COMPLETE = 207;
constexpr int IDD_SUMMARY = 208;
constexpr int IDD_EMAIL = 209;
constexpr int IDD_EMAIL_TIPS = 210;
constexpr int IDD_BULLETS = 212;
constexpr int IDD_BULLET_TEXT = 213;

// Icons of the e-mail tips dialog.
constexpr int IDI_COMPUSERVE = 211;
constexpr int IDI_MCIMAIL = 212;
constexpr int IDI_PRODIGY = 213;

// Controls. The same number means different controls on different pages, as in the templates.
constexpr int IDC_PAGE_PICTURE = 1000;
// IDC_PAGE_PICTURE and these three repeat in none of the groups below, so they can stand beside a
// page's own controls.
constexpr int IDC_PREVIOUS = 1032;
constexpr int IDC_NEXT = 1028;
constexpr int IDC_DONE = 1012;

constexpr int IDC_TITLE_SUBHEADING = 1002;
constexpr int IDC_TITLE_CENTER = 1004;
constexpr int IDC_TITLE_TITLE = 1009;
constexpr int IDC_TITLE_HRULE = 1010;

constexpr int IDC_PICTURE_CENTER = 1003;
constexpr int IDC_PICTURE_LOCATE = 1006;
constexpr int IDC_PICTURE_INCLUDE = 1007;
constexpr int IDC_PICTURE_IMAGE = 1008;

constexpr int IDC_PARAGRAPH_TEXT = 1001;
constexpr int IDC_PARAGRAPH_IMPORT = 1005;
// Also 1007 on the picture and e-mail pages, and the fourth link title on the links page; a lookup
// must stay within one page.
constexpr int IDC_PARAGRAPH_INCLUDE = 1007;

constexpr int IDC_BULLETS_LIST = 1021;
constexpr int IDC_BULLETS_INSERT = 1022;
constexpr int IDC_BULLETS_DELETE = 1023;
constexpr int IDC_BULLETS_UP = 1024;
constexpr int IDC_BULLETS_DOWN = 1025;
constexpr int IDC_BULLETS_TITLE = 1026;

// Titles and addresses alternate: pair n has 999 + 2n and 1000 + 2n, so pair 3 is 1005 and 1006.
constexpr int IDC_LINKS_TITLE1 = 1001;
constexpr int IDC_LINKS_URL1 = 1002;
constexpr int IDC_LINKS_TITLE2 = 1003;
constexpr int IDC_LINKS_URL2 = 1004;
constexpr int IDC_LINKS_TITLE3 = 1005;
constexpr int IDC_LINKS_URL3 = 1006;
constexpr int IDC_LINKS_TITLE4 = 1007;
constexpr int IDC_LINKS_URL4 = 1008;
constexpr int IDC_LINKS_FAVORITES = 1013;

constexpr int IDC_EMAIL_INCLUDE = 1007;
constexpr int IDC_EMAIL_SAMPLES = 1016;
constexpr int IDC_EMAIL_ADDRESS = 1017;

constexpr int IDC_COMPLETE_FILENAME = 1001;
constexpr int IDC_COMPLETE_SELECT = 1005;

constexpr int IDC_SUMMARY_FILE = 1014;
constexpr int IDC_SUMMARY_PICTURE = 1015;

constexpr int IDC_BULLET_TEXT = 1023;

// Windows headers define IDOK and IDCANCEL as macros, so including one ahead of this header would
// break both declarations.
constexpr int IDOK = 1;

// String table entries.
constexpr int IDS_GIF_FILTER = 8;
// These are the case labels of LoadString, so two entries with the same number wouldn't compile.
// Gaps such as 11 or 18 give the empty text.
constexpr int IDS_WRITE_ERROR = 9;
constexpr int IDS_WRITE_ERROR_CAPTION = 10;
constexpr int IDS_FAVORITE_1 = 12;
constexpr int IDS_HOME_LINK = 13;
constexpr int IDS_FAVORITE_5 = 14;
constexpr int IDS_FAVORITE_6 = 15;
constexpr int IDS_FAVORITE_7 = 16;
constexpr int IDS_FAVORITE_8 = 17;
constexpr int IDS_FAVORITE_4 = 19;
constexpr int IDS_FAVORITE_2 = 20;
constexpr int IDS_FAVORITE_3 = 23;
constexpr int IDS_BANNER_1 = 24;
constexpr int IDS_BANNER_2 = 25;
constexpr int IDS_BANNER_3 = 26;
constexpr int IDS_BANNER_4 = 27;
constexpr int IDS_BANNER_5 = 28;
constexpr int IDS_CREDIT = 29;
constexpr int IDS_NO_FILE_NAME = 31;
constexpr int IDS_NO_FILE_NAME_CAPTION = 32;
constexpr int IDS_NO_IMAGE_NAME = 33;
constexpr int IDS_NO_IMAGE_NAME_CAPTION = 34;
constexpr int IDS_HTML_FILTER = 35;
constexpr int IDS_COPY_IMAGE = 36;
constexpr int IDS_COPY_IMAGE_CAPTION = 37;
constexpr int IDS_EMAIL_LEAD = 38;
constexpr int IDS_TEXT_FILTER = 39;
