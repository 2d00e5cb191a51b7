package org.vantrel.desk;

import java.util.ArrayList;
import java.util.List;
import tessara.TessaraCallBack;

/**
 * The store on the player's desk: coin ("Coins") and gem ("Cash") packages in six sizes each,
 * priced like a real store. A purchase always completes: the store confirms the package and then
 * delivers the product message (source "iap") that credits the currency.
 */
public final class DeskStore {
    private static final class Pack {
        final String id;
        final String product;
        final int quantity;
        final String price;
        final boolean promotion;

        Pack(String id, String product, int quantity, String price, boolean promotion) {
            this.id = id;
            this.product = product;
            this.quantity = quantity;
            this.price = price;
            this.promotion = promotion;
        }
    }

    private static final Pack[] PACKS = {
        new Pack("coins_500", "Coins", 500, "$1.99", false),
        new Pack("coins_100", "Coins", 100, "$0.99", false),
        new Pack("coins_1200", "Coins", 1200, "$4.99", false),
        new Pack("coins_2600", "Coins", 2600, "$9.99", true),
        new Pack("coins_5500", "Coins", 5500, "$19.99", false),
        new Pack("coins_15000", "Coins", 15000, "$49.99", true),
        new Pack("cash_10", "Cash", 10, "$0.99", false),
        new Pack("cash_55", "Cash", 55, "$4.99", false),
        new Pack("cash_120", "Cash", 120, "$9.99", true),
        new Pack("cash_250", "Cash", 250, "$19.99", false),
        new Pack("cash_650", "Cash", 650, "$49.99", false),
        new Pack("cash_1400", "Cash", 1400, "$99.99", true),
    };
    private static final long ANSWER_MILLIS = 150;

    private DeskStore() {}

    static String productJson(String productId) {
        return Json.object()
                .text("productid", productId)
                .number("type", 1)
                .text("imageurl", "")
                .text("name", productId.equals("Coins") ? "Coins" : "Gems")
                .text("description", productId.equals("Coins") ? "Coins to spend in the shops" : "Gems (cash)")
                .jsonText("cargo", "{}")
                .toString();
    }

    private static String packageJson(Pack pack) {
        String bundle = Json.object().number("qty", pack.quantity).jsonText("product", productJson(pack.product)).toString();
        String cargo = pack.promotion
                ? Json.object().text("promotion_title", "Best value").toString()
                : "{}";
        List<String> bundles = new ArrayList<>();
        bundles.add(bundle);
        return Json.object()
                .text("packageid", pack.id)
                .textArray("bundles", bundles)
                .text("name", pack.quantity + " " + (pack.product.equals("Coins") ? "coins" : "gems"))
                .text("description", "")
                .text("price", pack.price)
                .text("imageurl", "")
                .flag("isPromotion", pack.promotion)
                .jsonText("cargo", cargo)
                .number("duration", 0)
                .jsonText("info", Json.object().text("localPrice", pack.price).toString())
                .toString();
    }

    private static Pack find(String id) {
        for (Pack pack : PACKS) {
            if (pack.id.equals(id)) return pack;
        }
        return null;
    }

    /** All packages for an empty list of ids, otherwise those named. */
    public static void queryPackages(String idsJson) {
        List<String> ids = Json.parseTextArray(idsJson);
        List<String> answer = new ArrayList<>();
        for (Pack pack : PACKS) {
            if (ids.isEmpty() || ids.contains(pack.id)) answer.add(packageJson(pack));
        }
        Desk.later(ANSWER_MILLIS, () -> TessaraCallBack.nativeOnProductPackagesQueryComplete(Json.array(answer)));
    }

    public static void queryProducts(String idsJson) {
        List<String> ids = Json.parseTextArray(idsJson);
        List<String> answer = new ArrayList<>();
        for (String product : new String[] {"Coins", "Cash"}) {
            if (ids.isEmpty() || ids.contains(product)) answer.add(productJson(product));
        }
        Desk.later(ANSWER_MILLIS, () -> TessaraCallBack.nativeOnProductsQueryComplete(Json.array(answer)));
    }

    public static void purchase(String packageId) {
        Pack pack = find(packageId);
        if (pack == null) {
            String exception = Json.object().text("name", "unknown_package").text("description", "No package " + packageId).toString();
            String fail = Json.object().jsonText("exception", exception).toString();
            Desk.later(ANSWER_MILLIS, () -> TessaraCallBack.nativeOnProductPurchaseFail(fail));
            return;
        }
        Desk.log("purchase " + pack.id + " for " + pack.price);
        String confirmed = packageJson(pack);
        String message = productMessageJson(pack);
        Desk.later(ANSWER_MILLIS, () -> {
            TessaraCallBack.nativeOnProductPurchaseComplete(confirmed);
            TessaraCallBack.nativeOnProductMessageReceive(message);
        });
    }

    /** The product message in its layers: product, text, message ("iap"), generic. */
    private static String productMessageJson(Pack pack) {
        String generic = Json.object().jsonText("cargo", "{}").toString();
        String message = Json.object()
                .text("source", "iap")
                .jsonText("data", Json.object().text("packageid", pack.id).toString())
                .jsonText("super", generic)
                .toString();
        String text = Json.object().text("text", "Thank you for your purchase!").jsonText("super", message).toString();
        return Json.object()
                .number("qty", pack.quantity)
                .jsonText("product", productJson(pack.product))
                .jsonText("super", text)
                .toString();
    }

    /** Desk purchases are consumables: there is nothing to restore. */
    public static void restore() {
        Desk.later(ANSWER_MILLIS, () -> TessaraCallBack.nativeOnProductRestoreComplete("[]"));
    }
}
