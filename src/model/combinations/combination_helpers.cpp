/*
 * Makes the error entries that rule checks attach to a combination rule, asks the root's
 * combination rules for the options a lens code offers at an address, and derives counts and
 * lens-code lists from a non-owning list of rules. Every rule is read through its RM2 record view.
 * The options lookup depends on the root's preferred catalogue format.
 */
#include "model/combinations/combination_helpers.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"

using namespace Qt::StringLiterals;

TKombiErrorInfo TKombiErrorInfo::create(const TvynxAdressCodeRec& aAdresse, const QString& aErrorInfo)
{
    TKombiErrorInfo result;
    result.Adresse = aAdresse;
    result.ErrorInfo = aErrorInfo;
    return result;
}

void TKombiErrorInfoList::Add(const TvynxAdressCodeRec& aAdresse, const QString& aErrorInfo)
{
    Items.append(TKombiErrorInfo::create(aAdresse, aErrorInfo));
}

void TVynxDataCombinationHelper::OptionsFromLensCodeToList(TStringList& aOptionCodes,
                                                           const TvynxAdressCodeRec& aAdresseCode,
                                                           const QString& aLensCode) const
{
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Each handled format returns from its own case. Only a format that has no case falls out of
    // the switch and reaches the raise below.
    switch (root->PreferredKatalogFormat()) {
    case lkfRm2: {
        TStringList notDeliverable;
        // The address is passed in its fixed-string form. The codes that are not deliverable go
        // into a local list that is dropped on return.
        root->Services().CombinationRules->LieferbareBeschichtungsEDV(aLensCode, aAdresseCode.AsFixedString(),
                                                                      aOptionCodes, &notDeliverable, true, false);
        return;
    }
    case lkfTj9:
        aOptionCodes.Clear();
        // The lens's combination-tree presets name the options once their
        // model exists; until then a known lens offers none here either.
        return;
    }
    RaiseUnhandledCaseItem(u"TVynxDataCombinationHelper.OptionsFromLensCodeToList"_s, u"PreferredKatalogFormat"_s);
}

QList<Tvyn6DataRm2KombinationRec> Tvyn6DataKombinationsListeSimple::AsRm2KombinationRecArray() const
{
    QList<Tvyn6DataRm2KombinationRec> result;
    for (const CombinationRuleView* rule : *this)
        result.append(rule->AsRm2KombinationRec());
    return result;
}

void Tvyn6DataKombinationsListeSimple::UsedLensCodesToStrings(TStringList& aStrings) const
{
    // This list sorts and ignores duplicates. The target gets that sorted order but is itself left
    // unsorted afterwards.
    TStringList codes(true, dupIgnore);
    for (const CombinationRuleView* rule : *this) {
        const QString code = rule->AsRm2KombinationRec().GlasCode;
        // Codes containing a star are left out. For example, "AB*" never reaches the list, while
        // "AB1" does.
        if (!code.contains(u'*'))
            codes.Add(code);
    }
    aStrings.Assign(codes);
    aStrings.SetSorted(false);
}

int Tvyn6DataKombinationsListeSimple::KombiErrorCount() const
{
    int result = 0;
    for (const CombinationRuleView* rule : *this)
        if (rule->RuleHasErrorInfo())
            ++result;
    return result;
}
