/*
 * Progress window built in code: a bar ranged 0..maximum and a Stop button. The slots advance the
 * bar or fill it, and every way out goes through reject(). Any hide while the bar is short of its
 * maximum, Stop included, emits close_dialog(false).
 */
#include "progressbar_dialog.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHideEvent>

ProgressBarDialog::ProgressBarDialog(QWidget* parent, int maximum) : DialogEx(parent)
{
    resize(354, 188);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 30, 0, 0);
    auto* inner = new QVBoxLayout();
    inner->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->addLayout(inner);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    inner->addWidget(frame);
    auto* frameRow = new QHBoxLayout(frame);
    frameRow->setObjectName(QStringLiteral("horizontalLayout"));

    auto* frame2 = new QFrame(frame);
    frame2->setObjectName(QStringLiteral("frame_2"));
    frameRow->addWidget(frame2);
    auto* column = new QVBoxLayout(frame2);
    column->setObjectName(QStringLiteral("verticalLayout_2"));

    auto* frame3 = new QFrame(frame2);
    frame3->setObjectName(QStringLiteral("frame_3"));
    frame3->setFixedHeight(122);
    auto* barLayout = new QVBoxLayout(frame3);
    barLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    m_progressBar = new QProgressBar(frame3);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    m_progressBar->setAlignment(Qt::AlignCenter);
    barLayout->addWidget(m_progressBar);
    column->addWidget(frame3);

    auto* frame4 = new QFrame(frame2);
    frame4->setObjectName(QStringLiteral("frame_4"));
    frame4->setFixedHeight(30);
    auto* buttonRow = new QHBoxLayout(frame4);
    buttonRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttonRow->addStretch();
    m_btnStop = new QPushButton(tr("Stop"), frame4);
    m_btnStop->setObjectName(QStringLiteral("btnStopSearch"));
    buttonRow->addWidget(m_btnStop);
    column->addWidget(frame4);

    // The slot is bound while the button is still named "btnStopSearch"; renaming it later for
    // styling keeps the connection, so this call must stay before that rename.
    QMetaObject::connectSlotsByName(this);

    m_progressBar->setRange(0, maximum);
    setWindowTitle(tr("Progress"));
    m_progressBar->setValue(0);
    frame4->setObjectName(QStringLiteral("PanelBackground8"));
    m_btnStop->setObjectName(QStringLiteral("btnOk"));
}

ProgressBarDialog::~ProgressBarDialog() = default;

void ProgressBarDialog::OnChangeProgress(int iProgress)
{
    // 100 is a completion code, not a step. With maximum 40 and value 12, OnChangeProgress(100)
    // sets 40 and closes, while OnAddProgress(100) clamps to 40 and leaves the window open.
    if (iProgress == 100) {
        m_progressBar->setValue(m_progressBar->maximum());
        reject();
        return;
    }
    // Out of range is refused (QProgressBar alone would accept anything with a 0..0 range).
    const long long sum = static_cast<long long>(m_progressBar->value()) + iProgress;
    // A step that would pass either end is dropped whole: value 38 of 40 plus 5 stays 38.
    if (sum < m_progressBar->minimum() || sum > m_progressBar->maximum())
        return;
    m_progressBar->setValue(static_cast<int>(sum));
}

void ProgressBarDialog::OnAddProgress(int count)
{
    const long long sum = static_cast<long long>(m_progressBar->value()) + count;
    // Unlike OnChangeProgress this clamps, so 38 of 40 plus 5 becomes 40. The 64-bit sum keeps
    // value plus count from overflowing int.
    m_progressBar->setValue(static_cast<int>(qBound<long long>(m_progressBar->minimum(), sum, m_progressBar->maximum())));
}

void ProgressBarDialog::OnFinished()
{
    // The bar is filled before reject() so hideEvent sees it full and emits nothing.
    m_progressBar->setValue(m_progressBar->maximum());
    reject();
}

void ProgressBarDialog::on_btnStopSearch_clicked()
{
    emit close_dialog(false);
    reject();
}

void ProgressBarDialog::hideEvent(QHideEvent* event)
{
    // A hide short of the maximum counts as unfinished, whatever caused it.
    if (m_progressBar->value() != m_progressBar->maximum())
        emit close_dialog(false);
    DialogEx::hideEvent(event);
}
