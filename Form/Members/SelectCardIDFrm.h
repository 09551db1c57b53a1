#pragma once

#include <QDialog>
#include <QList>

class TClientDetailFrame;

// "选择卡号": a guest holding several bound cards (a WeChat scan that found more than one)
// chooses the one to work with. One summary per card number of the list; the window closes
// only with a choice ("请先选择卡号!").
class TSelectCardIDForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSelectCardIDForm(QWidget* parent = nullptr);

    // The caller's exchange: the card numbers joined by "," in, the chosen one out (empty
    // until a choice is made; emptied each time the window is shown).
    static QString SelectCardIDList;
    static QString SelectedCardID;
    // The modal use: the choice among aCardIDs ("," joined).
    static QString Choose(QWidget* aOwner, const QString& aCardIDs);

    // Builds the frames of SelectCardIDList; done when the window shows.
    void BuildFrames();
    const QList<TClientDetailFrame*>& Frames() const { return m_frames; }
    void Select(TClientDetailFrame* aFrame);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QList<TClientDetailFrame*> m_frames;
};
