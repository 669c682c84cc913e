/*
 * Supplies the list page's hooks for views. The constructor creates the model over m_views and
 * hands it to SetModel, which loads the rows at once. QueryRows keeps only kind 1 views from the
 * service answer. OpenEditor runs the view dialog modally, for a new view or for a listed one.
 * DeleteRows passes the batch straight to the service.
 */
#include "view_configform.h"
#include "CServiceManager.h"
#include "tableviewex.h"
#include "uiseam.h"
#include "video_defs.h"
#include "view_config_dlg.h"
#include "view_config_model.h"
#include <QLayout>

namespace {
constexpr int kEventViews = 59;
constexpr int kOwnKind = 1;
} // namespace

ViewConfigForm::ViewConfigForm(QWidget* parent) : ViewListForm(EVENT_GROUP_VIEW, kEventViews, parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ViewConfigForm"));
    layout()->setSpacing(0);
    m_pModel = new ViewConfigModel(Table(), &m_views, nullptr);
    SetModel(m_pModel);
}

void ViewConfigForm::ClearRows()
{
    m_views.clear();
}

int ViewConfigForm::QueryRows()
{
    std::list<CViewBean> views;
    const int r = CServiceManager::GetInstance()->ViewQueryElement(views, 1);
    // Rows are added only on success; on failure m_views stays empty, as ClearRows left it.
    if (r == 0)
        for (const CViewBean& v : views)
            if (v.kind == kOwnKind)
                m_views.append(v);
    return r;
}

void ViewConfigForm::OpenEditor(COMMON_ID id)
{
    if (id < 0) {
        ViewConfigDlg dlg(nullptr, this);
        UiSeam::Exec(&dlg);
        return;
    }
    // An id that is not in m_views opens nothing.
    for (const CViewBean& v : qAsConst(m_views)) {
        if (v.id == id) {
            const CViewBean copy = v;
            ViewConfigDlg dlg(&copy, this);
            UiSeam::Exec(&dlg);
            return;
        }
    }
}

int ViewConfigForm::DeleteRows(std::list<CBatchTaskResult>& rows)
{
    return CServiceManager::GetInstance()->ViewDelElements(rows);
}
