// The general tips as the About page gives them, shared by the page and end-to-end tests.
#pragma once

// Supplies the expected tips as an ordered table that tests compare with the text read from the
// program's window. A test picks an entry by its position and uses the id only to name the tip
// when a comparison fails. The texts are string literals, so nothing here has to be freed.
struct GeneralTip {
    unsigned id;
    const char* text;
};

const GeneralTip kGeneralTips[] = {
    {1000,
     "General:\n\nYou can turn on and off these tips with \"Show tips at start-up\" item in Help "
     "menu."},
    {1001,
     "General:\n\nBrisvane will remind you with yellow exclamation icon near the bottom if your "
     "changes require system restart. Also in this case you will be prompted about the system "
     "restart when you close Brisvane."},
    {1002,
     "General:\n\nYou can send feedback, bug reports and suggestions using \"About Brisvane\" "
     "task.Just write your message and press \"Send\" button.\nNote, that message will be sent "
     "using your defaul email client (e.g. Outlook Express) and your email account.\nIf you aren't "
     "connected to the internet at this moment the message will be saved by your email client and "
     "you can send it later. If you don't have installed client or email account you can copy "
     "message text and send it using your way."},
    {1003,
     "General:\n\nSome checkboxes can be gray if your current OS version doesn't support some "
     "relative features."},
    {1004,
     "General:\n\nYou can obtain context help by pressing F1 key or clicking on the help icon on "
     "the toolbar.\nAlso, you can open application help by using Help menu."},
    {1005,
     "General:\n\nVisit Brisvane web site to stay up-to-day.\nTo do this you can use \"Homepage\" "
     "item in the Help menu."},
    {1006,
     "General:\n\nYou can apply or discard all changes of all tasks by signle click using toolbar "
     "buttons or relative items in the in \"Tasks\" menu."},
    {1007,
     "General:\n\nYou can open first task where you have not applied yet your changes using "
     "toolbar button."},
    {1008,
     "General:\n\nYou can freely switch beetwen tasks.\n\nFor example, you can start MTU Find "
     "procedure and switch to the Network statistic task to check session statistic. After short "
     "time you can switch back and apply new MTU value."},
    {1009,
     "General:\n\nBrisvane will prompt you if you have an unsaved changes. You can choose \"Yes\" "
     "to apply changes and exit or \"No\" to discard changes and exit. Also you can choose "
     "\"Cancel\" to return to the Brisvane. In this case Brisvane will open first task where you "
     "have an unsaved changes."},
};
