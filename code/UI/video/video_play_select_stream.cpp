/*
 * Lays out the Select Stream dialog by hand: a labelled combo box of three streams above OK and
 * Cancel buttons. The combo box stores 0, 1 or 2 as item data, and GetSelStream returns the data
 * of the current item. The two buttons reach their slots through connectSlotsByName.
 */
#include "video_play_select_stream.h"
#include "pop_info.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

struct PlaySelectStream::Form
{
    QComboBox* cbxStream = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

PlaySelectStream::PlaySelectStream(QWidget* parent) : DialogEx(parent), m_pForm(new Form)
{
    resize(331, 194);
    setWindowTitle(tr("Select Stream"));
    // The same translated text also goes to the DialogEx title.
    SetTitle(windowTitle());
    auto* vbox = new QVBoxLayout(this);
    vbox->setObjectName(QStringLiteral("verticalLayout"));
    vbox->setContentsMargins(22, 30, 22, 22);
    vbox->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row2 = new QHBoxLayout;
    row2->setObjectName(QStringLiteral("horizontalLayout_2"));
    row2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* label = new QLabel(tr("Stream Type"), this);
    label->setObjectName(QStringLiteral("label"));
    row2->addWidget(label);
    m_pForm->cbxStream = new QComboBox(this);
    m_pForm->cbxStream->setObjectName(QStringLiteral("cbxStream"));
    m_pForm->cbxStream->setMinimumWidth(150);
    row2->addWidget(m_pForm->cbxStream);
    row2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vbox->addLayout(row2);
    vbox->addItem(new QSpacerItem(20, 61, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pForm->btnOK = new QPushButton(tr("OK"), this);
    m_pForm->btnOK->setObjectName(QStringLiteral("btnOK"));
    m_pForm->btnCancel = new QPushButton(tr("Cancel"), this);
    m_pForm->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(m_pForm->btnOK);
    row->addWidget(m_pForm->btnCancel);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vbox->addLayout(row);
    // Must run while the OK button is still named btnOK, matching on_btnOK_clicked; the rename to
    // btnOk below keeps the connection already made.
    QMetaObject::connectSlotsByName(this);

    m_pForm->btnOK->setObjectName(QStringLiteral("btnOk"));
    m_pForm->cbxStream->setView(new QListView(m_pForm->cbxStream));
    m_pForm->cbxStream->addItem(tr("Main"), 0);
    m_pForm->cbxStream->addItem(tr("Sub"), 1);
    m_pForm->cbxStream->addItem(tr("Third"), 2);
    // Main is preselected, so a current item exists from the start.
    m_pForm->cbxStream->setCurrentIndex(0);
}

PlaySelectStream::~PlaySelectStream()
{
    delete m_pForm;
}

int PlaySelectStream::GetSelStream() const
{
    // The item data is returned, not the row; with no current item the empty variant converts to
    // 0.
    return m_pForm->cbxStream->currentData().toInt();
}

void PlaySelectStream::on_btnOK_clicked()
{
    // Any current item accepts the dialog; only with no selection does the info popup appear.
    if (m_pForm->cbxStream->currentIndex() >= 0) {
        accept();
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a stream.")));
}

void PlaySelectStream::on_btnCancel_clicked()
{
    reject();
}
