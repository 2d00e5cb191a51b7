#pragma once

// Names of the notifications a job row posts with itself as the object; the job centre observes
// them by these names.
extern const char* const TASK_CELL_START_JOB_PRESSED_NOTIFICATION;
extern const char* const TASK_CELL_SKIP_PRESSED_NOTIFICATION;
extern const char* const TASK_CELL_CANCEL_PRESSED_NOTIFICATION;
extern const char* const TASK_CELL_FINISH_PRESSED_NOTIFICATION;
extern const char* const TASK_CELL_EXPIRED_PRESSED_NOTIFICATION;
