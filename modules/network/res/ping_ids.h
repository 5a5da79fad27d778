/*
 * Numbers the dialog, task bitmap and caption of the ping page.
 */
#pragma once

#define PING_DIALOG 179
#define PING_TASK_BITMAP 181
#define PING_CAPTION 700
