#pragma once
// A lens comparison list: lens and coating combinations one below the
// other, each with its lens and surcharge prices for the right and the left
// eye under the list's prescription (TGlaeservergleichslisteListenDataObject),
// drawn row by row at fixed offsets (DrawGlaeservergleichRow). The lens
// selection holds two of them.
//
//   TFrameGlaeservergleichsliste list(nullptr);
//   list.OnGetVyn6DataObject = [&](const QString&) { return &doc; };
//   list.SetCalcParams(params);
//   list.AddItem(basis, true);

#include "viewer/lens_selection/comparison_list_data.h"

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class PriceListDocument;
class QListWidget;

// What a row shows besides its entry.
struct GlaeservergleichRowLook {
    bool FarbigeAnzeigeMinOrg = false;
    bool ShowHersteller = false;
    bool ShowFassungsSonstigesPreis = false;
    TGlaeservergleichslistePreisAnzeigeTyp PreisAnzeigeTyp = gvlpaPreisTypEk;
    double Fassungspreis = 0;
    double SonstigesPreis = 0;
};

// 80 pixels for fewer than five text lines, else lines x 19 + 4.
int GlaeservergleichRowHeight(const TGlaeservergleichslisteListenDataObject& aItem, bool aShowHersteller);
// Draws one row into aRect on aBackground, with aText for the bottom line
// and the texts. The error text (GlaeservergleichErrorTextColor) and the
// red crosses become black or white on a background where they do not read.
void DrawGlaeservergleichRow(QPainter& aPainter, const QRect& aRect,
                             const TGlaeservergleichslisteListenDataObject& aItem,
                             const GlaeservergleichRowLook& aLook, const QColor& aBackground,
                             const QColor& aText);
// The red of the error text ("Glas nicht gefunden"): dark enough to read on
// a white row.
QColor GlaeservergleichErrorTextColor();
// The colour of the material strip.
QColor GlaeservergleichMaterialColor(Tvyn6Material aMaterial);

class TFrameGlaeservergleichsliste : public QWidget {
    Q_OBJECT

public:
    // The document of a manufacturer key (nullptr: none).
    using GetVyn6DataObject = std::function<PriceListDocument*(const QString& aHerstellerKey)>;

    explicit TFrameGlaeservergleichsliste(QWidget* aParent = nullptr);
    ~TFrameGlaeservergleichsliste() override;

    void AddItem(const TGlaeservergleichslisteBasisData& aBasisData, bool aSelectItem);
    // The codes of the selected entry (empty codes when none is selected).
    TGlaeservergleichslisteBasisData GetSelectedItem() const;
    // Raises EArgumentOutOfRangeException outside the list (or nothing selected).
    TGlaeservergleichslisteListenDataObject& GetSelectedItemData() const;
    TGlaeservergleichslisteListenDataObject& GetItemData(int aIndex) const;
    int Count() const { return int(fGlaeservergleichsliste.size()); }
    int SelectedIndex() const;
    void SetSelectedIndex(int aIndex);
    void DeleteSelectedItem();
    bool ItemIsSelected() const;
    void MoveSelectedItem(int aDelta);
    // The codes of all entries, in order (what a comparison group stores),
    // and a new content from such a list (computed at once).
    TGlaeservergleichslisteBasisDataList GlaeservergleichslisteData() const;
    void SetGlaeservergleichslisteData(const TGlaeservergleichslisteBasisDataList& aData);

    const TGlaeservergleichsListeCalcParams& CalcParams() const { return fCalcParams; }
    void SetCalcParams(const TGlaeservergleichsListeCalcParams& aParams);
    void CalcAllItems(const TGlaeservergleichsListeCalcParams& aParams) { SetCalcParams(aParams); }
    void DoUpdateVergleichsliste(const TGlaeservergleichsListeCalcParams& aParams);
    void CalcAllItems();
    void SetFassungspreis(double aValue);
    void SetSonstigesPreis(double aValue);
    void clear();

    GlaeservergleichRowLook& Look() { return fLook; }
    void SetPreisAnzeigeTyp(TGlaeservergleichslistePreisAnzeigeTyp aTyp);
    void SetFarbigeAnzeigeMinOrg(bool aValue);

    QListWidget* LbGlaeservergleich;
    GetVyn6DataObject OnGetVyn6DataObject;

signals:
    void selectionChanged();
    // Every entry was priced anew (CalcAllItems).
    void itemsCalculated();
    // The Delete key in the list.
    void deleteKeyPressed();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    // Takes every row out of the list box. Called before entries go away:
    // the list box asks the row delegate for the height of rows (the
    // current one too) while it takes them out, so no row may outlive its
    // entry.
    void ClearListBox();
    void RebuildListBox(int aSelect);
    PriceListDocument* DoGetVyn6DataObject(const QString& aKey) const;
    void CalcItem(TGlaeservergleichslisteListenDataObject& aItem) const;

    std::vector<std::unique_ptr<TGlaeservergleichslisteListenDataObject>> fGlaeservergleichsliste;
    TGlaeservergleichsListeCalcParams fCalcParams;
    GlaeservergleichRowLook fLook;
};
