/*
 * Numbers the dialog, task bitmap and caption of the Internet page.
 */
#pragma once

#define INET_DIALOG 159
#define INET_TASK_BITMAP 158
#define INET_CAPTION 500
