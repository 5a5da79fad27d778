// The maker's addresses and rights notice, as the About page shows and uses them. The
// addresses are reserved example names, so no click and no test reaches a real site or
// mailbox.
#pragma once

#define MAKER_WEB_SITE_TEXT "www.example.com"
#define MAKER_WEB_SITE_URL "http://www.example.com/"
#define MAKER_SUPPORT_DESK_TEXT "support.example.com"
#define MAKER_SUPPORT_DESK_URL "http://support.example.com/"
#define MAKER_SUPPORT_EMAIL "feedback@example.com"

#define MAKER_RIGHTS_CAPTION "Copyright"
#define MAKER_RIGHTS_NOTICE "\251 2005 Halvorn"
#define MAKER_RIGHTS_SECOND_LINE "All rights reserved."
