.pragma library

// What assistive technology must see of the small parts that many screens build: one row per
// part, with the owner component, the shape and the labels. A screen's test loads the part and
// compares it with `expected(owner, part, state)` through AccessibleTree.differences.
//
// Shapes (elements in tree order; only the texts are exposed, role "text", label only, no
// actions; rectangles, touch areas and containers expose nothing; a pop-up's or dialog's own node,
// named by its title or purpose, is checked where the pop-up is, not here):
//   single-text   one text; its label is the text as shown ("" when empty)
//   option-row    rectangle, text, touch area; the label is the row's model entry
//   entry-row     rectangle, text, touch area; the label is the text as shown
//   filter-box    shadow, box, caption, arrow, touch area; the caption as shown, then "▼"
//   entry-list    the entries of a menu group; each entry's caption
//   two-row-menu  shadow, card, two rows with text and touch area; the two row texts
//   fixed         the labels in `fixed`, whatever is shown and in every language
//   key-figure-card  a key-figure card: title, the info icon (role "image", no label), value,
//                 the four scale labels, the period's first and last day, "Más información"
//   named-input   a text input: role "text-input", the fixed `name` whatever it holds, and what
//                 it holds as its value (state.value, "" unless given); while it holds nothing
//                 it is described by the placeholder it shows (`description`, "" unless given)
//   named-number  a text input holding a number, which assistive technology sees as a spin box:
//                 role "SpinBox", otherwise as named-input
//   named-password  a password field: as named-input, its value the mask as the screen shows
//                 it, one "●" for each character it holds, never the characters themselves
//   named-icon    an icon that stands for a button: role "image" and the fixed `name`

const CHECK_MARK = "✓"
const WARNING_SIGN = "\u26a0\ufe0f"

// state: what the part shows at the moment of the check, as the test knows it (see `labels`).
const rows = [
    // Sidebar
    { owner: "Sidebar", part: "section arrow", shape: "single-text",
      labels: s => [s.expanded ? "▲" : "▼"] },
    { owner: "Sidebar", part: "section entries", shape: "entry-list",
      labels: s => s.captions },
    { owner: "Sidebar", part: "footer arrow", shape: "fixed", fixed: ["▼"] },
    { owner: "Sidebar", part: "account menu", shape: "two-row-menu",
      labels: s => [s.first, s.second] },
    // Column headers of the orders table and of the proposal detail table
    { owner: "TableHeaderCell", part: "sort arrow", shape: "single-text",
      labels: s => [s.ascending ? "▲" : "▼"] },
    { owner: "TableHeaderCell", part: "search placeholder", shape: "single-text",
      labels: s => [s.placeholder] },
    { owner: "TableHeaderCell", part: "filter box", shape: "filter-box",
      labels: s => [s.caption, "▼"] },
    { owner: "TableHeaderCell", part: "option list", shape: "option-row",
      labels: s => s.options },
    { owner: "OrdersView", part: "proposal sort arrow", shape: "single-text",
      labels: s => [s.ascending ? "▲" : "▼"] },
    // Stock registration
    { owner: "RegistrationView", part: "row cell", shape: "single-text",
      labels: s => [s.field === "" ? "-" : s.field] },
    // Products
    { owner: "ProductsView", part: "search placeholder", shape: "single-text",
      labels: s => [s.placeholder] },
    { owner: "ProductsView", part: "option list", shape: "option-row", labels: s => s.options },
    { owner: "ProductsView", part: "metric row", shape: "entry-row", labels: s => [s.title] },
    { owner: "ProductsView", part: "stock chart title", shape: "single-text",
      labels: s => [s.title] },
    { owner: "ProductsView", part: "repeated text", shape: "single-text", labels: s => [s.entry] },
    { owner: "ProductsView", part: "section header", shape: "single-text", labels: s => [s.title] },
    { owner: "ProductsView", part: "key-figure block", shape: "key-figure-card",
      labels: s => [s.title, s.value].concat(s.scale, [s.start, s.end, "Más información"]) },
    { owner: "ProductsView", part: "all charts row", shape: "single-text", labels: s => [s.text] },
    { owner: "ProductsView", part: "clone and delete menu", shape: "two-row-menu",
      labels: s => [s.first, s.second] },
    // Sales performance
    { owner: "PerformanceView", part: "previous period caption", shape: "single-text",
      labels: s => [s.text] },
    { owner: "PerformanceView", part: "option list", shape: "option-row", labels: s => s.options },
    { owner: "PerformanceView", part: "repeated text", shape: "single-text", labels: s => [s.entry] },
    // Medicines catalogue
    { owner: "DrugsView", part: "search placeholder", shape: "single-text",
      labels: s => [s.placeholder] },
    { owner: "DrugsView", part: "export menu", shape: "fixed",
      fixed: ["Excel (.xlsx)", "PDF (.pdf)"] },
    { owner: "DrugsView", part: "warning sign", shape: "fixed", fixed: [WARNING_SIGN] },
    { owner: "DrugsView", part: "more results button", shape: "single-text",
      labels: s => [s.text] },
    // Order-proposal workspace
    { owner: "MainView", part: "search placeholder", shape: "single-text",
      labels: s => [s.placeholder] },
    { owner: "MainView", part: "row cell", shape: "single-text",
      labels: s => [s.field === "" ? "-" : (s.prefix || "") + s.field] },
    { owner: "MainView", part: "check mark", shape: "fixed", fixed: [CHECK_MARK] },
    // Shared widgets
    { owner: "CheckMark", part: "check mark", shape: "fixed", fixed: [CHECK_MARK] },
    { owner: "WarningSign", part: "warning sign", shape: "fixed", fixed: [WARNING_SIGN] },
    { owner: "DropdownMenu", part: "rows", shape: "two-row-menu",
      labels: s => [s.first, s.second] },
    { owner: "LoginView", part: "user picker title", shape: "single-text", labels: s => [s.text] },
    // Text inputs and icon buttons, named for what they are for
    { owner: "TableHeaderCell", part: "order number field", shape: "named-input",
      name: "Buscar por Nº Pedido" },
    { owner: "MainView", part: "search field", shape: "named-input",
      name: "Buscar en la propuesta" },
    { owner: "MainView", part: "units editor", shape: "named-number", name: "Unidades Pedidas" },
    { owner: "MainView", part: "search button", shape: "named-icon", name: "Buscar" },
    { owner: "MainView", part: "search box clear button", shape: "named-icon",
      name: "Cerrar búsqueda" },
    { owner: "MainView", part: "search box search button", shape: "named-icon", name: "Buscar" },
    { owner: "MainView", part: "download button", shape: "named-icon", name: "Descargar" },
    { owner: "MainView", part: "column chooser button", shape: "named-icon", name: "Columnas" },
    { owner: "ProductsView", part: "search field", shape: "named-input", name: "Buscar productos" },
    { owner: "ProductsView", part: "search button", shape: "named-icon", name: "Buscar" },
    { owner: "ProductsView", part: "search box close button", shape: "named-icon",
      name: "Cerrar búsqueda" },
    { owner: "ProductsView", part: "search box search button", shape: "named-icon",
      name: "Buscar" },
    { owner: "ProductsView", part: "download button", shape: "named-icon", name: "Descargar" },
    { owner: "ProductsView", part: "range start field", shape: "named-input", name: "Inicio" },
    { owner: "ProductsView", part: "range end field", shape: "named-input", name: "Final" },
    { owner: "ProductsView", part: "comparison start field", shape: "named-input",
      name: "Inicio:" },
    { owner: "ProductsView", part: "comparison end field", shape: "named-input", name: "Final:" },
    { owner: "DrugsView", part: "search field", shape: "named-input",
      name: "Buscar medicamentos" },
    { owner: "AppWindow", part: "swipe field", shape: "named-input",
      name: "Datos de la banda magnética", description: "Deslice la tarjeta aquí..." },
    { owner: "SaveFileDialog", part: "file name field", shape: "named-input",
      name: "Nombre de archivo:" },
    { owner: "DatePickerPopup", part: "typed date field", shape: "named-input", name: "Fecha",
      description: "dd/mm/aaaa" },
    // Labelled by the placeholder they show alone: named by it whatever they hold
    { owner: "LoginView", part: "password field", shape: "named-password", name: "Contraseña",
      description: "Contraseña" },
    { owner: "RegistrationView", part: "scan field", shape: "named-input",
      name: "Escanee o ingrese el código de producto...",
      description: "Escanee o ingrese el código de producto..." },
]

function input(r) {
    return r.shape === "named-input" || r.shape === "named-number" || r.shape === "named-password"
}

function named(r) {
    return input(r) || r.shape === "named-icon"
}

function row(owner, part) {
    for (const r of rows) {
        if (r.owner === owner && r.part === part)
            return r
    }
    throw new Error("no accessible label row for " + owner + " / " + part)
}

// The labels of one part in its current state.
function labels(owner, part, state) {
    const r = row(owner, part)
    if (named(r))
        return [r.name]
    return r.shape === "fixed" ? r.fixed.slice() : r.labels(state || {})
}

// The nodes AccessibleTree must report for the part: one text node per label, in order.
function expected(owner, part, state) {
    const r = row(owner, part)
    if (input(r)) {
        const value = (state || {}).value || ""
        return [{ role: r.shape === "named-number" ? "SpinBox" : "text-input", name: r.name,
                  value: r.shape === "named-password" ? "\u25cf".repeat(value.length) : value,
                  description: value === "" ? r.description || "" : "" }]
    }
    if (r.shape === "named-icon")
        return [{ role: "image", name: r.name }]
    const nodes = labels(owner, part, state).map(name => ({ role: "text", name: name }))
    if (row(owner, part).shape === "key-figure-card")
        nodes.splice(1, 0, { role: "image", name: "" })
    return nodes
}
