# Sample medicines database for the local set-up (sourced by scripts/run-local).
# The database's default location follows USERPROFILE, so pointing it at a folder of the local
# set-up makes the first-run wizard write this database's path into the local settings.
prescriptions_db="$local_dir/prescriptions.db"
if [ ! -f "$prescriptions_db" ]; then
  if [ -f "$root/$build/fixtures/prescriptions.db" ]; then
    cp "$root/$build/fixtures/prescriptions.db" "$prescriptions_db"
  else
    /usr/bin/python3 "$root/tests/fixtures/make_prescriptions_db.py" "$prescriptions_db"
  fi
  chmod 0444 "$prescriptions_db"
fi
export USERPROFILE="$local_dir/profile"
mkdir -p "$USERPROFILE/.dosario"
ln -sfn "$prescriptions_db" "$USERPROFILE/.dosario/prescriptions.db"
