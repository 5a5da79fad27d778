/*
 * Numbers the About page's dialog template, its 16-pixel task bitmap and its caption string.
 */
#pragma once

#define ABOUT_DIALOG 100
#define ABOUT_TASK_BITMAP 149
#define ABOUT_CAPTION 300
