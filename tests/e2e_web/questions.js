// The question each program asks at start, as the page must show it.
"use strict";
const Caption = "全屏?";
const LongQuestion = "请问是否以全屏方式运行?(按F1可以切换全屏/非全屏，ESC退出全屏。)";
const ShortQuestion = "请问是否以全屏方式运行?";
const Questions = { kinora: LongQuestion, "kinora-o2-373": LongQuestion, "kinora-he-300": ShortQuestion };

module.exports = { Caption, Questions };
