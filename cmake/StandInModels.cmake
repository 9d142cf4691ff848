# Stand-in face models: tiny deterministic ONNX files with the real models' shapes, written into
# a model-hub cache at <build>/models/hf (use it as HF_HOME) for the tests and `make run`.
set(DOSARIO_STAND_IN_HF_HOME ${PROJECT_BINARY_DIR}/models/hf)
set(DOSARIO_STAND_IN_SCRIPT ${PROJECT_SOURCE_DIR}/tests/support/tools/make_stand_in_models.py)
# Debian's interpreter carries Debian's python3-onnx.
set(DOSARIO_PYTHON /usr/bin/python3 CACHE FILEPATH "Debian's Python, with Debian's Python packages")
add_custom_command(
    OUTPUT ${DOSARIO_STAND_IN_HF_HOME}/.stamp
    COMMAND ${DOSARIO_PYTHON} ${DOSARIO_STAND_IN_SCRIPT} ${DOSARIO_STAND_IN_HF_HOME}
    COMMAND ${CMAKE_COMMAND} -E touch ${DOSARIO_STAND_IN_HF_HOME}/.stamp
    DEPENDS ${DOSARIO_STAND_IN_SCRIPT}
    COMMENT "Writing stand-in face models"
    VERBATIM)
add_custom_target(dosario_stand_in_models ALL DEPENDS ${DOSARIO_STAND_IN_HF_HOME}/.stamp)
