#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QString>

#include <functional>

class TClientDataSet;

// The result codes of the recharge logic, in their fixed order (the windows store them).
enum TErrorType
{
    etSuccessAndClose,
    etClose,
    etArrearageMoney,
    etFactor,
    etSalesDouble,
    etExitProcs,
    etOtherCard,
    etReadCard,
    etClientNotFound,
    etSaveEditSuccess,
    etSaveEditWrong,
    etRebate,
    SaveWrong,
    etSaveDiscountError,
    etSaveDiscountSuccess,
    etBuildSupplement,
    etBuildSupplementSuccess,
    etCheckUsedIsStop,
    etCheckUsedNoSupplent,
    etCheckUsedNoClient,
    etCheckUsedSuccess,
    etVerificationWord,
    etUnknown
};

struct TResultValue
{
    QString ErrorMsg;
    TErrorType ErrorType = etSuccessAndClose;
};

// What the recharge window shows, as texts, taken just before a save.
struct TUIValue
{
    QString ID;
    QString StartDate;
    QString EndDate;
    QString ServerRebate;
    QString GoodsRebate;
    QString ServerRebate1;
    QString GoodsRebate1;
    QString ServerRebate2;
    QString ServerRebate3;
    QString lblServe;
    QString lblGoods;
    QString lblService1;
    QString lblGoods1;
    QString lblService2;
    QString lblService3;
    QString ArrearageMoney;
    QString CardType;
    bool MorePayVisible = false;
    QString SupplementAutoID;
};

// The member's rebates before (as loaded) and after (filled by the logic), for the journal.
struct TFullValue
{
    QString OldServe, OldGoods, OldServe1, OldServe2, OldServe3, OldGoods1;
    QString NewServe, NewGoods, NewServe1, NewServe2, NewServe3, NewGoods1;
};

// The window's datasets a recharge is built in. Any may be null where that kind of save
// does not use it; the recharge row, the member and the payment entry are required.
struct TSupplementData
{
    TClientDataSet* Client = nullptr;     // the member (and his introducer)
    TClientDataSet* Supplement = nullptr; // the recharge row (T_SUPPLEMENT)
    TClientDataSet* Shop = nullptr; // the shops: F_ID, F_CANVIP, F_CANREBATE, F_ALLOWRECHARGED
    TClientDataSet* SupplementByTime = nullptr;
    TClientDataSet* CardTypeByTime = nullptr; // the chosen card type's timed items
    TClientDataSet* MemberByTime = nullptr;
    TClientDataSet* Arrearage = nullptr;
    TClientDataSet* Worker = nullptr;   // the sellers (T_SUPPLEMENTWORKER)
    TClientDataSet* CardType = nullptr; // the card types
    TClientDataSet* Payment = nullptr;  // the payment rows (T_SUPPLEMENTPAYMENT)
    TClientDataSet* Pay = nullptr;      // the payment entry: F_TYPE, F_MONEY
    TClientDataSet* DataUpLoadLog = nullptr;
};

// The window's flags of one recharge.
struct TSupplementFlags
{
    QString MicroPayID;
    QString OldCardType;
    QString NewCardType;
    bool IsTmpAddSupplement = false;
    bool IsAddedCosts = false;
    bool IsIntegralMod = false;
    QString AutoID;
    Currency IntegralSupplementMoney;
    Currency IntroducerFirstBonusRate;
    Currency IntroducerBonusRate;
};

// The rules of a member recharge, the refund of card cash and the edit of a saved recharge.
// Stateless class operations over the window's datasets: each builds the rows and sends them
// in one change set through TSupplementRule.SaveByAllDelta, where the server recomputes every
// figure that moves money. The recharge's id is taken once and kept across retries, so a
// repeat after a lost answer is answered "already done"; the follow-up steps run once, on the
// recharge road of TCheckoutAfterCommit. For the user-interface thread.
class TSupplementLogic
{
public:
    TSupplementLogic() = delete;

    static TResultValue CheckClientIsUsed(TClientDataSet* aClient, TClientDataSet* aShop);
    static bool CheckLeastMoney(TClientDataSet* aCardType, TClientDataSet* aSupplement,
                                bool aIsAddedCosts);
    static bool CheckCardTypeIsUsed(TClientDataSet* aCardType, const QString& aCardTypeID);
    static void ProcessClient(TClientDataSet* aClient, TClientDataSet* aSupplement,
                              Currency aIntegralSupplementMoney);
    static void ProcessPresentCard(TClientDataSet* aPresentCard, TClientDataSet* aSupplement);
    static void AppendData(TClientDataSet* aSupplement, TClientDataSet* aCardTypeByTime);
    static bool SetCardTypeInfoToSupplent(TClientDataSet* aCardType, TClientDataSet* aSupplement,
                                          bool aIsAddedCosts);

    static TResultValue SaveAdd(const TSupplementData& aData, const TUIValue& aUI,
                                const TSupplementFlags& aFlags, TFullValue& aFull,
                                TResultValue aResult = {});
    // Steps 1 to 18 of the save: the rows prepared, the checks applied, nothing sent. The
    // online recharge uses them as they are; aLocal false drops the debt row, the balance log
    // and the member reload from the server (the caller loads the member itself).
    static TResultValue PrepareAdd(const TSupplementData& aData, const TUIValue& aUI,
                                   const TSupplementFlags& aFlags, TFullValue& aFull,
                                   TResultValue aResult, bool aLocal);
    static TResultValue SaveDataByDiscount(TClientDataSet* aSupplement, TClientDataSet* aClient,
                                           TClientDataSet* aPayment, TClientDataSet* aPay,
                                           const TUIValue& aUI);
    static TResultValue SaveDataByEdit(TClientDataSet* aWorker, TClientDataSet* aSupplement,
                                       TClientDataSet* aCardType, TClientDataSet* aPayment,
                                       const TUIValue& aUI);
    // Steps 1 to 5 of the edit and its journal text (empty when the sellers did not change);
    // nothing sent.
    static TResultValue PrepareEdit(TClientDataSet* aWorker, TClientDataSet* aSupplement,
                                    TClientDataSet* aCardType, TClientDataSet* aPayment,
                                    const TUIValue& aUI, QString& oJournal);

    // The payment rows of a recharge from its payment entry.
    static void BuildSupplementPayment(TClientDataSet* aSupplement, TClientDataSet* aPay,
                                       TResultValue& aResult, TClientDataSet* aPayment);

    // The rebate question of a member whose rebate leaves 0..100; answers true to go on. By
    // default the rules' talk asks it (No the default); an empty question refuses.
    static void SetRebateQuestion(std::function<bool(const QString&)> aAsk);
    // The operation snapshots ("take", the key, the end), when a camera service is installed.
    struct TSnapshots
    {
        std::function<void()> TakeOne;
        std::function<void(const QString&, const QString&)> SetKeyID;
        std::function<void(bool)> EndNew;
    };
    static void SetSnapshots(TSnapshots aSnapshots);
};
