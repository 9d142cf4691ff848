# Stand-in face models: the build writes them into a model-hub cache under the build folder.
# Sourced by scripts/run-local with $root and $build set.
export HF_HOME="$root/$build/models/hf"
export HF_HUB_OFFLINE=1
