// The one way to build a page from data (printable pages, saved .html files): a tagged template
// that escapes every substituted value, so that learner or service text can never become
// markup, whatever its type. Markup that is not escaped comes only from the builder itself: an
// `html` fragment, or a `fixedMarkup` literal written in this code base.
import { plainText } from './plainText';

const HTML_ESCAPES: Readonly<Record<string, string>> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#39;',
};

const MADE_BY_BUILDER = Symbol('made by the html builder');

/** Markup built by `html` or `fixedMarkup`; nothing else can make one. */
export class HtmlFragment {
  readonly markup: string;

  constructor(maker: typeof MADE_BY_BUILDER, markup: string) {
    if (maker !== MADE_BY_BUILDER) throw new TypeError('HtmlFragment is made only by html`…` or fixedMarkup`…`');
    this.markup = markup;
  }

  toString(): string {
    return this.markup;
  }
}

function escaped(text: string): string {
  return text.replace(/[&<>"']/g, (character) => HTML_ESCAPES[character] ?? character);
}

/** A value as markup: fragments as they are, lists item by item, anything else as escaped text. */
function substitute(value: unknown): string {
  if (value instanceof HtmlFragment) return value.markup;
  if (Array.isArray(value)) return value.map(substitute).join('');
  return escaped(plainText(value));
}

// Escaping keeps a value inside a quoted attribute, but not one written without quotes, and it
// cannot make an address or a handler harmless: the builder refuses those places outright.
const UNQUOTED_ATTRIBUTE = /=\s*$/;
const SCRIPTABLE_ATTRIBUTE = /\s(?:on[a-z]+|href|src|srcset|action|formaction|xlink:href|style)\s*=\s*["']$/i;

function checkPlace(before: string): void {
  if (UNQUOTED_ATTRIBUTE.test(before)) throw new TypeError('html`…`: a value in an attribute must be in quotes');
  if (SCRIPTABLE_ATTRIBUTE.test(before)) throw new TypeError('html`…`: a value may not set an address, a style or a handler');
}

/** Builds markup; every `${value}` is escaped unless it is itself a fragment of this builder. */
export function html(strings: TemplateStringsArray, ...values: unknown[]): HtmlFragment {
  let markup = strings[0] ?? '';
  values.forEach((value, index) => {
    checkPlace(markup);
    markup += substitute(value) + (strings[index + 1] ?? '');
  });
  return new HtmlFragment(MADE_BY_BUILDER, markup);
}

/** Markup written out in this code base (a style sheet, an entity): a literal with no values in it. */
export function fixedMarkup(strings: TemplateStringsArray, ...values: never[]): HtmlFragment {
  if (values.length > 0 || strings.length !== 1) throw new TypeError('fixedMarkup`…` takes a literal without values');
  return new HtmlFragment(MADE_BY_BUILDER, strings[0] ?? '');
}
