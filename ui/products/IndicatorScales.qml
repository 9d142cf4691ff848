pragma Singleton
import QtQuick
import Dosario

// The top of the value axis and the unit suffix with which each key figure's detail opens, from
// the selected product's stock and sale price (`comparePriceAmount`). Key figures by key:
// "profit-margin", "net-sales", "units-sold", "stock-turnover", "coverage-days", "safety-stock",
// "direct-sales-rate", "purchase-frequency", "loss-rate". A missing product or field counts as 0;
// an unknown key gives 100 and no unit.
QtObject {
    function axisMax(key: string, product: var): real {
        const stock = Number(product?.stock ?? 0) || 0
        // The sale price is held in single precision.
        const price = Math.fround(Number(product?.comparePriceAmount ?? 0) || 0)
        switch (key) {
        case "net-sales":
            // No sale price: a fixed scale rather than one built on nothing.
            return price > 0 ? Math.fround(Rounding.round(2 * stock * price + 100)) : 1000
        case "units-sold":
            return Math.fround(Rounding.round(2 * stock) + 10)
        case "stock-turnover":
            return 10
        case "coverage-days":
            return stock > 0 ? Math.fround(Rounding.round(stock / 5) + 30) : 180
        case "safety-stock":
            return Math.fround(Rounding.round(stock * 0.5) + 10)
        case "purchase-frequency":
        case "loss-rate":
            return 5
        default:
            return 100
        }
    }

    function unit(key: string): string {
        switch (key) {
        case "profit-margin":
        case "direct-sales-rate":
        case "loss-rate":
            return "%"
        case "net-sales":
            return " €"
        case "units-sold":
        case "safety-stock":
            return " ud"
        case "stock-turnover":
            return " veces"
        case "coverage-days":
            return " días"
        default:
            return ""
        }
    }
}
