#include "catalogue_rules/tj9/catalogue_ids.h"

#include "base/exceptions.h"

CatalogueIdItem::CatalogueIdItem(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                 bool CreateObjectId, const char16_t* aClassName,
                                 const char16_t* aParentName)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fClassName(aClassName),
      fParentName(aParentName)
{
}

void CatalogueIdItem::SetId(int aValue)
{
    fId = aValue;
    if (fId <= 0)
        CreateNewId();
}

void CatalogueIdItem::CheckId()
{
    if (fId <= 0)
        CreateNewId();
}

void CatalogueIdItem::CreateNewId()
{
    const auto* list = dynamic_cast<const CatalogueIdSource*>(Parent());
    CheckArgumentNotNil(list, QString::fromUtf16(fClassName) + QStringLiteral(".CreateNewId"),
                        QString::fromUtf16(fParentName));
    fId = list->NextFreeId();
}

QString vynxFreeNumberedName(const QString& aName, const std::function<bool(const QString&)>& aTaken)
{
    if (!aTaken(aName))
        return aName;
    for (int n = 1;; ++n) {
        const QString name = aName + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")");
        if (!aTaken(name))
            return name;
    }
}
