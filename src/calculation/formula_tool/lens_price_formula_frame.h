#pragma once
// TFrameFormelGlaspreisPB: the page of one lens formula. Left the formula's
// slider, then the lenses the formula prices (filter on top, several can be
// marked), then the price table of the marked lenses. From here lenses move
// to another formula or to their individual formula, and are marked (un)available.
//
// Every change reaches the host through OnFormelChange, once per change.
//
// Differences from the first version of the page:
//  - marking lenses (un)available is reported as a change (it used to be
//    kept only in memory until another change was saved);
//  - AktiverGlasEdvCode gives the code of the current row (it used to raise);
//  - a move is reported by the page when it changed the model, so that the
//    host hears of it once.

#include "calculation/formula_tool/lens_list_price_frame.h"

#include <QList>

#include <functional>

class QLineEdit;
class QSplitter;
class TFrameFormelToolGlaspreis;
class TFrameMulKonstSchieber;
class TVyn6FormelSimpleMulKonst;
class LensListView;
class SplitterWidthKeeper;

// Runs a bulk operation of a price table (which reports every row it
// changes) and reports once through aReport when anything changed.
void RunPriceTableBulk(TFrameFormelToolGlaspreis* aTable, const std::function<void()>& aAction,
                       const std::function<void()>& aReport);

class TFrameFormelGlaspreisPB : public LensListPriceFrame {
    Q_OBJECT
public:
    explicit TFrameFormelGlaspreisPB(QWidget* aParent = nullptr);
    ~TFrameFormelGlaspreisPB() override;

    static const QList<TFrameFormelGlaspreisPB*>& Instances();

    // ---- the base's contract ----
    void SetLanguageValues() override;
    void LoadGlaeser() override;
    void MarkierteVerschieben(const QString& aFormelname) override;
    using TFrameFormeltoolGlaeserBase::MarkierteVerschieben;
    void MarkierteGlaeserSindVerfuegbar() override;
    void MarkierteGlaeserSindNichtVerfuegbar() override;
    void LoadGlasDetail() override;

    // ---- properties ----
    const QString& FormelId() const { return FFormelId; }
    void SetFormelId(const QString& aValue);
    TVyn6FormelSimpleMulKonst* Vyn6FormelSimpleMulKonst() const;
    QString ListGlaeserIniHeaderData() const;
    void SetListGlaeserIniHeaderData(const QString& aValue);
    int ListGlaeserWidth() const;
    void SetListGlaeserWidth(int aValue);

    void AlleMarkieren();
    void MarkierungEntfernen();
    void AlleGelistetenPreiseSindFixPreise();
    void AlleGelistetenPreiseSindKalkuliertePreise();
    void AlleGelistetenPreiseZuweisen(double aNeuerPreis);

protected:
    QList<LensListPriceFrame*> LayoutPeers() const override;

private:
    // ---- controls (tests and scripts find them by their object names) ----
    QWidget* PanelGlasliste;
    QWidget* PanelGlaspreisFrame;

    void ShowRows();
    void SetAvailable(bool aVerfuegbar);

    QString FFormelId;
};
