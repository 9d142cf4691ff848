# Local backend for `make run`: the in-memory sample server on a loopback port. On a first run the
# wizard writes the settings (its built-in address is this backend's port 9000); only when that
# port is taken is a settings file written here instead.
# Sourced by scripts/run-local with root, build, local_dir, DOSARIO_CONFIG_DIR and LOCAL_PIDS set.

backend_bin="$root/$build/dosario_backend"
if [ -x "$backend_bin" ]; then
  config_file="$DOSARIO_CONFIG_DIR/config.yaml"
  port_file="$local_dir/backend.port"
  # The first-run wizard writes the built-in address http://localhost:9000/, so the backend takes
  # port 9000 when it is free; an existing settings file keeps the port it names.
  wanted_port=9000
  if [ -f "$config_file" ]; then
    wanted_port=$(sed -n -E "s#^  url: *[\"']?http://(127\.0\.0\.1|localhost):([0-9]+)/.*#\2#p" "$config_file" | head -n1)
    wanted_port=${wanted_port:-0}
  fi
  rm -f "$port_file"
  "$backend_bin" --port "$wanted_port" --port-file "$port_file" >"$local_dir/backend.log" 2>&1 &
  LOCAL_PIDS+=("$!")
  for _ in $(seq 1 200); do
    [ -s "$port_file" ] && break
    sleep 0.05
  done
  if [ -s "$port_file" ]; then
    backend_port=$(cat "$port_file")
    backend_url="http://127.0.0.1:$backend_port/"
    echo "local backend: $backend_url (log: $local_dir/backend.log)"
    if [ ! -e "$config_file" ] && [ "$backend_port" = "9000" ]; then
      echo "first run: the wizard asks for the pharmacy identifier; the local backend's sample pharmacy is"
      echo "  5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f   (sample users lucia, tomas, ines, joaquin, test; password demo)"
    elif [ ! -e "$config_file" ]; then
      # Port 9000 was taken, so the wizard's address would not reach the backend: write the file.
      cat >"$config_file" <<YAML
application:
  url: $backend_url
  pharmacy_id: 5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f
  request_timeout_millis: '5000'
  prescription_db_path: $root/$build/local/prescriptions.db
YAML
      chmod 600 "$config_file"
    elif [ "$wanted_port" != "0" ] && [ "$wanted_port" != "$backend_port" ]; then
      # The earlier port was taken: point the local settings at the new one.
      sed -i -E "s#http://(127\.0\.0\.1|localhost):$wanted_port/#$backend_url#" "$config_file"
    fi
  else
    echo "local backend: did not start (see $local_dir/backend.log)" >&2
  fi
fi
