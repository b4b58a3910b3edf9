#include "catalogue/store.h"
#include "document/settings_store.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The store chosen is kept by a key of its own, and read back as that store; nothing kept, or
// what no store answers to, is Veltrane.
TEST(ChosenStore, IsKeptByItsKeyAndReadBackVeltraneWhenUnsetOrUnknown)
{
    SettingsStore settings(TestEnvironment::freshFolder() + u"/settings.ini"_s);
    EXPECT_EQ(loadChosenStore(settings), Store::Veltrane);

    const std::pair<Store, QString> keys[] = {
        {Store::AberdeenInc, u"AberdeenInc"_s}, {Store::AllStarShop, u"AllStarShop"_s},
        {Store::NewEgg, u"NewEgg"_s},           {Store::Pricewatch, u"Pricewatch"_s},
        {Store::AnyShop, u"AnyShop"_s},         {Store::Veltrane, u"Veltrane"_s}};
    for (const auto &[store, key] : keys) {
        SCOPED_TRACE(key.toStdString());
        saveChosenStore(settings, store);
        EXPECT_EQ(settings.ReadSetting(programKeyPath(), u"Store"_s).toString(), key);
        EXPECT_EQ(loadChosenStore(settings), store);
    }

    const std::pair<QVariant, Store> kept[] = {
        {u" newegg "_s, Store::NewEgg},                  // as a user may write it by hand
        {u"Any Shop (product data)"_s, Store::Veltrane}, // a menu caption is no key
        {u"Sears"_s, Store::Veltrane},
        {u""_s, Store::Veltrane},
        {3, Store::Veltrane},
    };
    for (const auto &[value, store] : kept) {
        SCOPED_TRACE(value.toString().toStdString());
        settings.WriteSetting(programKeyPath(), u"Store"_s, value,
                              value.typeId() == QMetaType::Int ? SettingsStore::Kind::Integer32
                                                               : SettingsStore::Kind::Text);
        EXPECT_EQ(loadChosenStore(settings), store);
    }
}
