/*
 * Builds a small fixed-size dialog with one numeric field between spacers, and OK and Cancel
 * buttons connected by hand. The field starts at 5. OK clamps the field into 5-300 before
 * accepting, so GetInterval read after acceptance answers a value in range. Cancel rejects and
 * leaves the field as typed.
 */
#include "view_multi_seq_edit_dlg.h"
#include "custom_edit.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMinInterval = 5;
constexpr int kMaxInterval = 300;
} // namespace

MultiSeqEditDlg::MultiSeqEditDlg(QWidget* parent) : DialogEx(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MultiSeqEditDlg"));
    setFixedSize(354, 188);
    setWindowIcon(QIcon(QStringLiteral("pic/custom/Zusui.ico")));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    const QMargins m = outer->contentsMargins();
    outer->setContentsMargins(20, m.top(), 20, m.bottom());
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_label = new QLabel(tr("Sequence Display Interval(s)"), this);
    m_label->setObjectName(QStringLiteral("lblInterval"));
    m_interval = new CustomEdit(this);
    m_interval->setObjectName(QStringLiteral("oInterval"));
    row->addWidget(m_label);
    row->addWidget(m_interval);
    outer->addLayout(row);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnOK = new QPushButton(tr("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setFixedHeight(30);
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setFixedHeight(30);
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    outer->addLayout(buttons);

    // These renames come after the buttons are built; the clicks are wired by the explicit connect
    // calls below, so the names play no part in that.
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnOK->setObjectName(QStringLiteral("btnOk"));
    // SetNumRange is given the maximum before the minimum.
    m_interval->SetNumRange(kMaxInterval, kMinInterval);
    // The starting text is the same as kMinInterval.
    m_interval->setText(QStringLiteral("5"));
    connect(m_btnOK, &QPushButton::clicked, this, &MultiSeqEditDlg::on_btnOK_clicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &MultiSeqEditDlg::on_btnCancel_clicked);
}

MultiSeqEditDlg::~MultiSeqEditDlg() = default;

int MultiSeqEditDlg::GetInterval()
{
    // Nothing is checked here: for an empty or non-numeric field toInt answers 0, so only OK's
    // clamping brings the value into range.
    return m_interval->text().toInt();
}

void MultiSeqEditDlg::on_btnOK_clicked()
{
    // The entry as its editing would end: 5-300, an empty field giving 5.
    bool ok = false;
    const int value = m_interval->text().toInt(&ok);
    // For example, 2 becomes 5, 400 becomes 300, 60 stays 60, and text such as abc fails to parse
    // and becomes 5.
    m_interval->setText(QString::number(ok ? qBound(kMinInterval, value, kMaxInterval) : kMinInterval));
    accept();
}

void MultiSeqEditDlg::on_btnCancel_clicked()
{
    reject();
}
