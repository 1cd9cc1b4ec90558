#pragma once

// The start-up question, stored as GBK bytes (code page 936).
extern const char StartupCaption[];
extern const char LongStartupQuestion[];
extern const char ShortStartupQuestion[];

// Each program's binding file chooses its question.
extern const char* const StartupQuestion;
