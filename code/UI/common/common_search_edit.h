/*
 * SearchEditBox keeps the hint state that SearchEdit reads when it reports text changes.
 */
#pragma once
// Keyword box above the trees and lists: a hint while empty, a reset button, one change signal.
#include <QLineEdit>
#include <QWidget>
#include <QLineEdit>
#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QPushButton;

class SearchEditBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchEditBox(QWidget* parent = nullptr);

    void ShowHint();
    bool IsHintShown() const { return m_hintShown; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // True while the text shown is the hint rather than typed text.
    bool m_hintShown = false;
};

class SearchEdit : public QWidget
{
    Q_OBJECT
public:
    explicit SearchEdit(QWidget* parent = nullptr);

    void ClearInput();
    SearchEditBox* Edit() const { return m_lineEdit; }

signals:
    // Carries the typed text, or an empty string while the hint is shown.
    void input_changed(QString str);

public slots:
    // Named for connectSlotsByName, which links it to the button's clicked signal.
    void on_btnReset_clicked();
    void onEditChanged(QString str);

private:
    QHBoxLayout* m_outerLayout = nullptr;
    QFrame* m_frame = nullptr;
    QHBoxLayout* m_frameLayout = nullptr;
    SearchEditBox* m_lineEdit = nullptr;
    QPushButton* m_btnReset = nullptr;
};
