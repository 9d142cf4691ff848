# Spanish translations for dosario-gui
# Fluent Translation List (.ftl)

# Login errors
error-connection = Error al intentar establecer la conexión.
error-timeout = Timeout esperando por una respuesta.
error-invalid-credentials = Credenciales no válidas.
error-session-expired = Su sesión ha caducado. Inicie sesión de nuevo.

# Registration
status-ready = Listo para procesar artículos...
status-registering = Registrando artículos...
error-build-items = Error al construir los items
error-register-items = Error al registrar los items
registered-items = Registrados { $count } items correctamente
error-no-spanish-prefix = Código sin prefijo español
error-invalid-barcode = Código de barras inválido

login-title = Dosario Login
login-description = Confirme su identidad para acceder a su cuenta
error-camera-unavailable = Error: Cámara no disponible
error-no-credentials = Error: No hay credenciales registradas
welcome = ¡Bienvenido, { $name }!

status-camera-starting = Iniciando cámara...
status-align-face = Alinee su rostro...
status-passkey-registering = Iniciando registro de Passkey...
enrollment-title = Registro de Biometría
enrollment-description = Confirme su identidad para habilitar el acceso rápido
status-passkey-success = ¡Passkey registrado con éxito!
error-passkey-not-stored = No se pudo guardar la clave del Passkey en este equipo
error-enrollment-no-data = El servidor no ha devuelto los datos del registro

# Orders list
orders-error-connection = No se pudo actualizar la lista: sin conexión con el servidor.
orders-error-timeout = No se pudo actualizar la lista: el servidor no respondió a tiempo.
orders-error-server = No se pudo actualizar la lista: error del servidor ({ $status }).
orders-error-stream = No se pudo actualizar la lista: se cortó la conexión con el servidor.
orders-error-order = No se pudo actualizar la lista: el servidor no ordenó los pedidos como se le pidió.
orders-load-again = Pulse > para cargarla de nuevo.
orders-page-incomplete = Página incompleta: se cortó la conexión. Pulse > para cargarla de nuevo.
orders-page-incomplete-timeout = Página incompleta: el servidor no respondió a tiempo. Pulse > para cargarla de nuevo.
orders-page-incomplete-server = Página incompleta: error del servidor ({ $status }). Pulse > para cargarla de nuevo.
orders-page-short = Página incompleta: el servidor no envió todos los pedidos de esta página.
orders-page-short-too = El servidor no envió todos los pedidos de esta página.
orders-page-past-total = El servidor envió más pedidos de los que indica su total.
orders-page-stale-cursor = El servidor volvió a enviar pedidos ya mostrados en lugar de los siguientes: puede que falten pedidos.
orders-none-left = No quedan más pedidos: los que faltaban salieron de la lista mientras se recorría.
orders-none-after = No hay más pedidos después de esta página, aunque el servidor indicaba más.
orders-list-changed = La lista de pedidos cambió mientras se recorría.
orders-total-unknown = El servidor no indicó cuántos pedidos hay.
orders-page-unreadable-one = Página incompleta: 1 pedido no se pudo leer.
orders-page-unreadable = Página incompleta: { $count } pedidos no se pudieron leer.
orders-page-unreadable-all = Página incompleta: no se pudo leer nada de la respuesta del servidor.
orders-page-unreadable-again = Página incompleta: no se pudo leer nada de una respuesta del servidor. Pulse > para cargarla de nuevo.
orders-page-missing-one = Página incompleta: falta 1 pedido de esta página.
orders-page-missing = Página incompleta: faltan { $count } pedidos de esta página.
orders-page-missing-too-one = Falta 1 pedido de esta página.
orders-page-missing-too = Faltan { $count } pedidos de esta página.
orders-page-stray-lines-one = La respuesta del servidor contenía 1 línea que no era un pedido.
orders-page-stray-lines = La respuesta del servidor contenía { $count } líneas que no eran pedidos.

# Order States
ongoing = Pendiente
delivered = Recibido
problems = Incidencia
cancelled = Cancelado

# Order Types
normal = Normal
customer_requested = Encargo

# Incidence
incidence-yes = S
incidence-no = N
