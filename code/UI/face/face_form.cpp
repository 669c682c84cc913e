/*
 * Builds the face module page: a tab widget holding five face pages parented to it, all hidden at
 * first. Each RefreshPage empties the tabs and sends the five default attributes to the service
 * again. It then adds only the live and pass-through pages that the session's permissions allow,
 * resetting each page it shows, while the library, config and record pages stay hidden.
 */
#include "face_form.h"
#include "CServiceManager.h"
#include "face_configform.h"
#include "face_libform.h"
#include "face_liveform.h"
#include "face_recordform.h"
#include "face_recordpassing.h"
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Permission numbers passed to SessionQueryUserPermission; any nonzero answer grants the matching
// tab.
constexpr int kPermLive = 21;
constexpr int kPermPassing = 23;
} // namespace

FaceForm::FaceForm(QWidget* parent) : PageForm(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FaceForm"));
    resize(400, 300);
    setWindowTitle(QString());
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    verticalLayout->addWidget(tabWidget);

    InitDefaultProperty();

    m_pLibForm = new FaceLibForm(tabWidget);
    m_pConfigForm = new FaceConfigForm(tabWidget);
    m_pLiveForm = new FaceLiveForm(tabWidget);
    m_pRecordForm = new FaceRecordForm(tabWidget);
    m_pPassingForm = new FaceRecordPassing(tabWidget);
    // The pages take the tab widget as parent but stay hidden until RefreshPage adds them as tabs.
    for (QWidget* page : {static_cast<QWidget*>(m_pLibForm), static_cast<QWidget*>(m_pConfigForm),
                          static_cast<QWidget*>(m_pLiveForm), static_cast<QWidget*>(m_pRecordForm),
                          static_cast<QWidget*>(m_pPassingForm)})
        page->hide();
}

FaceForm::~FaceForm()
{
    // Deleting a child widget detaches it from its parent, so the tab widget does not delete these
    // pages a second time.
    delete m_pLibForm;
    delete m_pConfigForm;
    delete m_pLiveForm;
    delete m_pRecordForm;
    delete m_pPassingForm;
}

void FaceForm::InitDefaultProperty()
{
    // The names are marked under the FaceForm context and translated by tr on every call, so the
    // service receives them in the language current at that moment; ids run 1 to 5 in this order.
    const char* const names[] = {QT_TRANSLATE_NOOP("FaceForm", "Attribute1"), QT_TRANSLATE_NOOP("FaceForm", "Attribute2"),
                                 QT_TRANSLATE_NOOP("FaceForm", "Attribute3"), QT_TRANSLATE_NOOP("FaceForm", "Attribute4"),
                                 QT_TRANSLATE_NOOP("FaceForm", "Attribute5")};
    std::list<CCustomProperty> props;
    for (int i = 0; i < 5; ++i) {
        CCustomProperty p;
        p.lPropertyId = i + 1;
        p.strPropertyName = tr(names[i]).toStdString();
        props.push_back(p);
    }
    CServiceManager::GetInstance()->InitCustomProperty(props);
}

void FaceForm::RefreshPage()
{
    // removeTab only takes a page out of the tab widget; the page objects stay alive for the next
    // refresh.
    while (tabWidget->count() > 0)
        tabWidget->removeTab(0);
    InitDefaultProperty();
    CServiceManager* svc = CServiceManager::GetInstance();
    const bool live = svc->SessionQueryUserPermission(kPermLive) != 0;
    const bool passing = svc->SessionQueryUserPermission(kPermPassing) != 0;

    m_pLibForm->hide();
    m_pConfigForm->hide();
    if (live) {
        m_pLiveForm->show();
        m_pLiveForm->ResetPage();
        tabWidget->addTab(m_pLiveForm, tr("Realtime Monitoring"));
    } else {
        m_pLiveForm->hide();
    }
    m_pRecordForm->hide();
    if (passing) {
        m_pPassingForm->show();
        m_pPassingForm->ResetPage();
        tabWidget->addTab(m_pPassingForm, tr("Pass-Thru Records"));
    } else {
        m_pPassingForm->hide();
    }
    // Selects the first tab added: live monitoring when it is permitted, otherwise pass-through
    // records.
    tabWidget->setCurrentIndex(0);
}

void FaceForm::ClosePage()
{
    m_pLiveForm->ClosePage();
}
