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

// Escaping keeps a value inside text or a quoted attribute, but not in a tag or attribute name,
// not in an attribute written without quotes, and not inside <style> or <script>, whose content
// the browser reads without decoding entities; nor can it make an address or a handler
// harmless. The builder refuses those places outright.
type Place = 'text' | 'tag' | 'quoted-attribute' | 'raw-text';

const RAW_TEXT_ELEMENTS = new Set(['style', 'script']);
const UNQUOTED_ATTRIBUTE = /=\s*$/;
const SCRIPTABLE_ATTRIBUTE = /\s(?:on[a-z]+|href|src|srcset|action|formaction|xlink:href|style)\s*=\s*["']$/i;

/** Where the end of `markup` stands, read the way a browser's tokenizer would. */
function placeAtEnd(markup: string): Place {
  let place: Place = 'text';
  let quote = '';
  let tagName = '';
  let rawEnd = '';
  let index = 0;
  while (index < markup.length) {
    const character = markup[index] ?? '';
    if (place === 'raw-text') {
      if (markup.slice(index, index + rawEnd.length).toLowerCase() === rawEnd) place = 'tag';
      index += place === 'tag' ? rawEnd.length : 1;
      tagName = '';
    } else if (place === 'quoted-attribute') {
      if (character === quote) place = 'tag';
      index += 1;
    } else if (place === 'tag') {
      if (character === '"' || character === "'") {
        place = 'quoted-attribute';
        quote = character;
      } else if (character === '>') {
        const element = tagName.toLowerCase();
        place = RAW_TEXT_ELEMENTS.has(element) ? 'raw-text' : 'text';
        rawEnd = `</${element}`;
      }
      index += 1;
    } else if (markup.startsWith('<!--', index)) {
      const end = markup.indexOf('-->', index + 4);
      index = end < 0 ? markup.length : end + 3;
    } else if (character === '<') {
      place = 'tag';
      tagName = /^[a-z][a-z0-9-]*/i.exec(markup.slice(index + 1))?.[0] ?? '';
      index += 1;
    } else {
      index += 1;
    }
  }
  return place;
}

function checkPlace(before: string, value: unknown): void {
  const place = placeAtEnd(before);
  // The builder's own fragments (a fixed style sheet) may fill a <style>; nothing else may.
  if (place === 'raw-text' && !(value instanceof HtmlFragment)) throw new TypeError('html`…`: a value may not go inside <style> or <script>');
  if (place === 'tag') {
    if (UNQUOTED_ATTRIBUTE.test(before)) throw new TypeError('html`…`: a value in an attribute must be in quotes');
    throw new TypeError('html`…`: a value may not stand in a tag or attribute name');
  }
  if (place === 'quoted-attribute' && SCRIPTABLE_ATTRIBUTE.test(before)) {
    throw new TypeError('html`…`: a value may not set an address, a style or a handler');
  }
}

/** Only a template literal's own strings are markup: a plain array could carry text from data. */
function checkLiteral(strings: TemplateStringsArray, builder: string): void {
  const raw: unknown = (strings as { raw?: unknown }).raw;
  if (!Array.isArray(strings) || !Array.isArray(raw) || !Object.isFrozen(strings) || raw.length !== strings.length) {
    throw new TypeError(`${builder}\`…\` is called only as a tagged template`);
  }
}

/** Builds markup; every `${value}` is escaped unless it is itself a fragment of this builder. */
export function html(strings: TemplateStringsArray, ...values: unknown[]): HtmlFragment {
  checkLiteral(strings, 'html');
  let markup = strings[0] ?? '';
  values.forEach((value, index) => {
    checkPlace(markup, value);
    markup += substitute(value) + (strings[index + 1] ?? '');
  });
  return new HtmlFragment(MADE_BY_BUILDER, markup);
}

/** Markup written out in this code base (a style sheet, an entity): a literal with no values in it. */
export function fixedMarkup(strings: TemplateStringsArray, ...values: never[]): HtmlFragment {
  checkLiteral(strings, 'fixedMarkup');
  if (values.length > 0 || strings.length !== 1) throw new TypeError('fixedMarkup`…` takes a literal without values');
  return new HtmlFragment(MADE_BY_BUILDER, strings[0] ?? '');
}
