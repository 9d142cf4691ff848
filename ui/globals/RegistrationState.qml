pragma Singleton
import QtQuick
import Dosario.Core

// The stock registration screen: scanned packs waiting to be registered.
QtObject {
    property bool processing: false
    property RegistrationItemModel items: RegistrationItemModel {}
    property string statusText: qsTranslate("RegistrationState", "Listo para procesar artículos...")
    // The event that set statusText (NoticeSerial), 0 before any.
    property int statusSerial: 0
    // Whether the status text reports a failure (a refused code, a failed registration).
    property bool statusIsError: false
    // Sum of the rows' quantities, shown after "Registrar Todo (".
    property int itemCount: 0

    signal clearRequested()
    signal registerAllRequested()
    signal barcodeScanned(string code)
    signal removeItem(int row)
    signal setItemExpiry(int row, string date)
    signal setItemQuantity(int row, int quantity)
}
