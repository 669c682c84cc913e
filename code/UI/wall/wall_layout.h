#pragma once
// Tool bar under the wall set-up grid: Unbind All, Bind All, Splice and Unsplice. Owners connect
// the buttons they show themselves.
#include <QWidget>

class QPushButton;

class WallLayout : public QWidget
{
    Q_OBJECT
public:
    explicit WallLayout(QWidget* parent = nullptr);

    // Splice or Unsplice (never both), enabled as told; the bind buttons hidden.
    void SetSpliceButtons(bool supported, bool unsplice, bool enabled);
    // Unbind All and Bind All shown, the splice buttons hidden.
    void ShowBindButtons();
    void ShowBindButtonsOnly() { ShowBindButtons(); }

    QPushButton* UnbindButton() const { return m_pUnbind; }
    QPushButton* BindAllButton() const { return m_pBindAll; }
    QPushButton* SpliceButton() const { return m_pSplice; }
    QPushButton* UnspliceButton() const { return m_pUnsplice; }

private:
    QPushButton* m_pUnbind = nullptr;
    QPushButton* m_pBindAll = nullptr;
    QPushButton* m_pSplice = nullptr;
    QPushButton* m_pUnsplice = nullptr;
};
