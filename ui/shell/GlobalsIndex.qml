import QtQuick
import Dosario.State
import Dosario.Widgets

// The UI globals of one engine, by name, for the code-side facades.
QtObject {
    readonly property QtObject biometricState: BiometricState
    readonly property QtObject drugsState: DrugsState
    readonly property QtObject enrollmentState: EnrollmentState
    readonly property QtObject invoicesState: InvoicesState
    readonly property QtObject menuState: MenuState
    readonly property QtObject orderingState: OrderingState
    readonly property QtObject paneState: PaneState
    readonly property QtObject performancePeriodState: PerformancePeriodState
    readonly property QtObject productsPeriodState: ProductsPeriodState
    readonly property QtObject productsState: ProductsState
    readonly property QtObject registrationState: RegistrationState
    readonly property QtObject theme: Theme
}
