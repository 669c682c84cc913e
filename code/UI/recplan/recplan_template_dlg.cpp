/*
 * Dialog around a RecPlanEdit set to mode 1. When the editor reports OK, the dialog stores the
 * editor's working template through the service manager and reports success or failure back to the
 * editor.
 */
#include "recplan_template_dlg.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "recplan_edit.h"
#include "txt_errcode.h"
#include <QVBoxLayout>

TemplateDlg::TemplateDlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("TemplateDlg"));
    resize(672, 370);
    setWindowTitle(tr("Template Info"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    verticalLayout->addSpacing(30);
    widget = new RecPlanEdit(this);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout->addWidget(widget);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumWidth(1100);
    widget->SetMode(1);
    // click_ok carries a bool reference. The sender and this slot live in one thread, so the
    // connection is direct and the value written in OnClickOk reaches the editor.
    connect(widget, &RecPlanEdit::click_ok, this, &TemplateDlg::OnClickOk);
}

TemplateDlg::~TemplateDlg() = default;

void TemplateDlg::OnClickOk(bool& bResult)
{
    // A nonzero result is an error code. Its text is shown, and bResult is set false so the editor
    // knows the save failed.
    const int r = CServiceManager::GetInstance()->TempModifyElement(widget->WorkingTemplate());
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        bResult = false;
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Configuration succeeded")));
    bResult = true;
}
