pragma Singleton
import QtQuick

// The invoices screen's rows: demonstration invoices that no code changes.
QtObject {
    // Rows with the texts id, date, amount, status and customer.
    property ListModel invoices: ListModel {
        Component.onCompleted: {
            const rows = [
                ["INV-001", "2026-04-27", "€120.00", "Paid", "Lucía Fernández"],
                ["INV-002", "2026-04-26", "€45.50", "Pending", "Javier Moreno"],
                ["INV-003", "2026-04-25", "€300.25", "Draft", "Carmen Ruiz"],
                ["INV-004", "2026-04-24", "€15.90", "Paid", "Miguel Torres"],
                ["INV-005", "2026-04-23", "€88.00", "Pending", "Elena Navarro"]
            ]
            for (const r of rows)
                append({ id: r[0], date: r[1], amount: r[2], status: r[3], customer: r[4] })
        }
    }
}
