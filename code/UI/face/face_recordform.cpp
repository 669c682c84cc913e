/*
 * Builds a tab widget with the blacklist record page on the first tab and the whitelist record
 * page on the second. Each page is wrapped in a plain tab widget with a vertical layout of its
 * own. ResetPage passes the reset on to both pages.
 */
#include "face_recordform.h"
#include "face_recordblack.h"
#include "face_recordwhite.h"
#include <QTabWidget>
#include <QVBoxLayout>

FaceRecordForm::FaceRecordForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FaceRecordForm"));
    resize(803, 714);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // The page is reparented to the tab wrapper before it is added to the wrapper's layout, so the
    // tab owns it.
    const auto addTab = [this](const char* tabName, const char* layoutName, QWidget* page, const QString& caption) {
        auto* tab = new QWidget;
        tab->setObjectName(QLatin1String(tabName));
        auto* l = new QVBoxLayout(tab);
        l->setObjectName(QLatin1String(layoutName));
        page->setParent(tab);
        l->addWidget(page);
        tabWidget->addTab(tab, caption);
    };
    // The pages are created without a parent; addTab parents them below.
    oBlackRecForm = new FaceRecordBlack;
    oBlackRecForm->setObjectName(QStringLiteral("oBlackRecForm"));
    oWhiteRecForm = new FaceRecordWhite;
    oWhiteRecForm->setObjectName(QStringLiteral("oWhiteRecForm"));
    addTab("tab", "verticalLayout_2", oBlackRecForm, tr("Blacklist"));
    addTab("tab_2", "verticalLayout_3", oWhiteRecForm, tr("Whitelist"));
    layout->addWidget(tabWidget);
    tabWidget->setCurrentIndex(0);
}

FaceRecordForm::~FaceRecordForm() = default;

void FaceRecordForm::ResetPage()
{
    oBlackRecForm->ResetPage();
    oWhiteRecForm->ResetPage();
}
