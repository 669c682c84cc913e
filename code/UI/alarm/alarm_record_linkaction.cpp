/*
 * Builds the linked-action panel as a zero-margin vertical layout holding a tab widget with one
 * picture tab. Requests arriving on openPictureSignal and ResetCtrlSignal are forwarded to the
 * picture widget, and its openPictureResultSignal is re-emitted from this panel, so callers
 * connect only to the panel.
 */
#include "alarm_record_linkaction.h"
#include "alarm_record_linkpicture.h"
#include <QTabWidget>
#include <QVBoxLayout>

void Ui::AlarmRecordLinkAction::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("AlarmRecordLinkAction"));
    w->resize(350, 572);
    verticalLayout = new QVBoxLayout(w);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(w);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    verticalLayout->addWidget(tabWidget);
    retranslateUi(w);
    QMetaObject::connectSlotsByName(w);
}

void Ui::AlarmRecordLinkAction::retranslateUi(QWidget* w)
{
    w->setWindowTitle(QString());
}

AlarmRecordLinkAction::AlarmRecordLinkAction(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AlarmRecordLinkAction)
{
    ui->setupUi(this);
    // The picture widget is parented to the tab widget, so Qt deletes it with the panel and the
    // destructor frees only the form struct.
    m_pPicture = new AlarmRecordLinkPicture(ui->tabWidget);
    ui->tabWidget->addTab(m_pPicture, tr("Image"));
    connect(this, &AlarmRecordLinkAction::openPictureSignal, m_pPicture, &AlarmRecordLinkPicture::openPictureSlot);
    // Signal-to-signal connection: the result leaves through the panel's own signal with the same
    // arguments.
    connect(m_pPicture, &AlarmRecordLinkPicture::openPictureResultSignal, this,
            &AlarmRecordLinkAction::openPictureResultSignal);
    connect(this, &AlarmRecordLinkAction::ResetCtrlSignal, m_pPicture, &AlarmRecordLinkPicture::ResetCtrl);
}

AlarmRecordLinkAction::~AlarmRecordLinkAction()
{
    delete ui;
}
