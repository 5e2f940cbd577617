// Reads one JSON string a line (a formula in our MathJax dialect) on standard input and writes
// one JSON line for each: {"ok": true} when MathJax 3's TeX input takes it, else the error
// message MathJax gives ({"ok": false, "error": ...}). The packages are those MathJax's own
// TeX component has, loaded or autoloaded on first use of their commands, without the two
// that hide errors ("noerrors", "noundefined": an unknown command would be drawn as red text)
// and "bussproofs" (it needs an output jax). Packages a page must ask for ("textmacros",
// "physics"...) are left out: a page with its default configuration reads without them.
// MathJax is found through MATHJAX_FULL (the folder of the npm package mathjax-full).
const path = require('path');
const readline = require('readline');

const root = process.env.MATHJAX_FULL;
if (!root) {
  console.error('set MATHJAX_FULL to the folder of the npm package mathjax-full');
  process.exit(2);
}
const js = (name) => require(path.join(root, 'js', name));
const {mathjax} = js('mathjax.js');
const {TeX} = js('input/tex.js');
const {liteAdaptor} = js('adaptors/liteAdaptor.js');
const {RegisterHTMLHandler} = js('handlers/html.js');
const {SerializedMmlVisitor} = js('core/MmlTree/SerializedMmlVisitor.js');
const {STATE} = js('core/MathItem.js');

RegisterHTMLHandler(liteAdaptor());
const packages = ['base', 'ams', 'newcommand', 'configmacros', 'action', 'amscd', 'bbox', 'boldsymbol',
                  'braket', 'cancel', 'cases', 'centernot', 'color', 'colortbl', 'empheq', 'enclose', 'extpfeil',
                  'gensymb', 'html', 'mathtools', 'mhchem', 'upgreek', 'unicode', 'verb'];
require(path.join(root, 'js', 'input', 'tex', 'AllPackages.js'));  // registers every package
let failure = null;
const tex = new TeX({
  packages,
  formatError: (jax, error) => {
    failure = error.message;
    return jax.formatError(error);
  },
});
const document = mathjax.document('', {InputJax: tex});
const visitor = new SerializedMmlVisitor();

const lines = readline.createInterface({input: process.stdin});
lines.on('line', (line) => {
  const formula = JSON.parse(line);
  failure = null;
  let result;
  try {
    const node = document.convert(formula, {display: true, end: STATE.CONVERT});
    const mml = visitor.visitTree(node);
    if (failure) result = {ok: false, error: failure};
    else if (mml.includes('<merror')) result = {ok: false, error: 'merror in the output'};
    else result = {ok: true};
  } catch (error) {
    result = {ok: false, error: String(error && error.message ? error.message : error)};
  }
  process.stdout.write(JSON.stringify(result) + '\n');
});
