// The page's texts in Simplified Chinese, by the ids of page.js's English ones; fetched only when
// Chinese is chosen. They join those the page has in Chinese already (its notices where no file
// comes, failure.js's).
Object.assign(kinoraTexts["zh-CN"], {
  "about": "气体分子的速率：麦克斯韦–玻尔兹曼分布，用 OpenGL 绘制。F1 在全屏和窗口之间切换；ESC 结束程序。",
  "choose": "选择一个程序：",
@KINORA_PROGRAM_TEXTS_ZH@
  "version": "Kinora @PROJECT_VERSION@ 版",
  "ended-title": "Kinora 已结束",
  "full-screen": "全屏（F1）",
  "end": "结束（ESC）",
  "chart-table": "图表的数据表",
  "ended": "Kinora 已结束（退出代码 {code}）。要再次启动，请重新加载本页，或在下面选择一个程序。",
  "no-program": "没有指定程序。请从下面的 {count} 个程序中选择一个。",
  "unknown-program": "没有名为“{name}”的 Kinora 程序。请从下面的 {count} 个程序中选择一个。",
  "graphics-lost": "图形丢失了：浏览器收回了 Kinora 的 WebGL 上下文，一直没有归还。重新加载本页即可再次启动 Kinora。",
});
