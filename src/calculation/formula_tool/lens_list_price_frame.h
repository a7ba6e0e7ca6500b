#pragma once
// LensListPriceFrame: what the lens pages of the formula tool share: a lens
// list with a filter on top in a splitter, a formula slider and the price
// table of the lenses. The slider follows the column switches (EK split,
// base price, UVP); a change of the slider shows the new prices and is
// reported; the table's changes and typed prices reach the host. The pages
// of one kind (every "Alle Gläser" tab, every formula tab) keep one layout
// of their list: a page that names its peers (LayoutPeers) hands a change of
// the columns or of the list's width to them.
//
// A page makes the controls in its own order with the helpers below, then
// connects them (ConnectPriceParts, ConnectList, KeepListWidth and
// ShareListLayout).

#include "calculation/formula_tool/lens_list_base.h"

#include <QList>

class QLineEdit;
class QSplitter;
class TFrameMulKonstSchieber;
class LensListView;
class SplitterWidthKeeper;

class LensListPriceFrame : public TFrameFormeltoolGlaeserBase {
    Q_OBJECT
public:
    using TFrameFormeltoolGlaeserBase::TFrameFormeltoolGlaeserBase;
    ~LensListPriceFrame() override;

    // ---- the base's contract ----
    bool GetEKSplitVisible() const override;
    void SetEKSplitVisible(bool aValue) override;
    bool GetBasispreisVisible() const override;
    // The slider's and the price table's.
    void SetBasispreisVisible(bool aValue) override;
    bool GetUvpVisible() const override;
    void SetUvpVisible(bool aValue) override;
    QString AktiverGlasEdvCode() const override;
    TFrameFormelToolGlaspreis* GetFrameFormelToolGlaspreis() const override { return FrameFormelToolGlaspreis; }

    // ---- the slider and the price table (the formula page drives them) ----
    TFrameMulKonstSchieber* FrameMulKonstSchieber = nullptr;
    TFrameFormelToolGlaspreis* FrameFormelToolGlaspreis = nullptr;

protected:
    // ---- controls (tests and scripts find them by their object names) ----
    QSplitter* Splitter1 = nullptr;
    QLineEdit* EdFilter = nullptr;
    LensListView* ListGlaeser = nullptr;

    // The list panel: EdFilter over ListGlaeser (the panel named aName when
    // that is not empty).
    QWidget* MakeListPanel(QWidget* aParent, const QString& aName);
    // The table's events to the host; a change of the slider shows the
    // prices and is reported.
    void ConnectPriceParts();
    // The filter reloads the list; a change of the marks shows their prices.
    void ConnectList();
    // Keeps the width of the list in Splitter1 (before the layout is shared);
    // until one is chosen, the list leaves the price table the room for its
    // columns (SplitterWidthKeeper).
    void KeepListWidth();
    // Hands changes of the list's columns and width to the peers.
    void ShareListLayout();
    // The other pages that share the list layout; none unless a page names them.
    virtual QList<LensListPriceFrame*> LayoutPeers() const { return {}; }
    // Takes the list layout of aFirst (the width only when aFirst keeps one).
    void TakeListLayoutOf(const LensListPriceFrame& aFirst);

    // The list's column layout and width, without handing them on. The
    // width is 0 while none is chosen (the list follows its columns and the
    // price table's room), so that only a chosen width is kept in the
    // settings.
    QString ListIniHeaderData() const;
    void SetListIniHeaderData(const QString& aValue);
    int ListWidth() const;
    void SetListWidth(int aValue);

    // Moves the active lens to the formula aFormelname (and reports a change).
    void MoveActiveLens(const QString& aFormelname);

private:
    bool fIsUpdatingIniHeaderData = false;
    bool fIsUpdatingListWidth = false;
    SplitterWidthKeeper* fListWidth = nullptr;
};
