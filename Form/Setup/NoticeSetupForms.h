#pragma once

// "短信设置", "分机更新参数列表", "公告管理" and "电子文件柜" in the form registry.
void RegisterNoticeSetupForms();
