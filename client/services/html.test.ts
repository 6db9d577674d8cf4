import { describe, expect, it } from 'vitest';
import { fixedMarkup, html, HtmlFragment } from './html';

/** The fragment parsed back as a browser would, with the first paragraph read. */
function parsed(fragment: HtmlFragment) {
  const holder = document.createElement('div');
  holder.innerHTML = fragment.markup;
  const paragraph = holder.querySelector('p');
  return { holder, text: paragraph?.textContent, double: paragraph?.getAttribute('title'), single: paragraph?.getAttribute('lang') };
}

const position = '<img src=x onerror="window.hit=1">' as unknown as number;

describe('html builder', () => {
  it.each<[string, unknown, string]>([
    ['markup', '<script>window.hit=1</script><b>bold</b>', '<script>window.hit=1</script><b>bold</b>'],
    ['an image with a handler', '<img src=x onerror=alert(1)>', '<img src=x onerror=alert(1)>'],
    ['a double quote breaking out', '"><img src=x onerror=alert(1)>', '"><img src=x onerror=alert(1)>'],
    ['a single quote breaking out', "' onmouseover='alert(1)", "' onmouseover='alert(1)"],
    ['entities', 'Tom &amp; Jerry &lt;', 'Tom &amp; Jerry &lt;'],
    ['the end of a style sheet', '</style><style>body{display:none}', '</style><style>body{display:none}'],
    ['a comment', '<!-- x --><!--', '<!-- x --><!--'],
    ['a position sent as a string', position + 1, '<img src=x onerror="window.hit=1">1'],
    ['a number', 41 + 1, '42'],
    ['a boolean', false, 'false'],
    ['null', null, ''],
    ['undefined', undefined, ''],
    ['a record', { label: '<b>x</b>' }, '{"label":"<b>x</b>"}'],
    ['something shaped like a fragment', { markup: '<b>x</b>' }, '{"markup":"<b>x</b>"}'],
    ['a list of texts', ['<i>a</i>', 1, null], '<i>a</i>1'],
  ])('keeps %s as text in a text node and in quoted attributes', (_, value, text) => {
    const page = parsed(html`<p title="${value}" lang='${value}'>${value}</p>`);
    expect(page.holder.querySelectorAll('*')).toHaveLength(1);
    expect(page.text).toBe(text);
    expect(page.double).toBe(text);
    expect(page.single).toBe(text);
  });

  it('puts its own fragments and lists of them in as markup', () => {
    const items = ['<a>', 'b'].map((item) => html`<li>${item}</li>`);
    expect(parsed(html`<div>${fixedMarkup`&middot;`}<ul>${items}</ul></div>`).holder.innerHTML).toBe(
      '<div>·<ul><li>&lt;a&gt;</li><li>b</li></ul></div>',
    );
  });

  it.each([
    ['text', () => html`<p>${'a'}</p>`],
    ['a quoted attribute holding a ">"', () => html`<p title="a > b" lang="${'en'}">${'x'}</p>`],
    ['text after a style sheet', () => html`<style>p > b { color: red }</style><p>${'a'}</p>`],
    ['text after a comment with a tag in it', () => html`<!-- <script> --><p>${'a'}</p>`],
    ['text inside a title', () => html`<title>${'a'}</title>`],
    ['a fixed style sheet', () => html`<style>${fixedMarkup`p > b { color: red }`}</style><p>${'a'}</p>`],
  ])('takes a value in %s', (_, build) => {
    expect(build).not.toThrow();
  });

  // A plain array at run time would let text from data pass as the literal's markup.
  it.each([
    ['fixedMarkup', () => fixedMarkup(['<img src=x onerror=alert(1)>'] as unknown as TemplateStringsArray)],
    ['html', () => html(['<img src=x onerror=alert(1)>'] as unknown as TemplateStringsArray)],
    ['fixedMarkup with a forged raw list', () => fixedMarkup(Object.assign(['<b>'], { raw: ['<b>'] }) as unknown as TemplateStringsArray)],
  ])('%s refuses anything but a tagged template', (_, build) => {
    expect(build).toThrow(TypeError);
  });

  it('makes fragments only itself', () => {
    expect(() => new HtmlFragment(Symbol('made by the html builder') as never, '<b>x</b>')).toThrow(TypeError);
  });

  it.each([
    ['an attribute without quotes', () => html`<p title=${'x onmouseover=alert(1)'}></p>`],
    ['an address', () => html`<a href="${'javascript:alert(1)'}"></a>`],
    ['a source', () => html`<img src='${'x'}'>`],
    ['a handler', () => html`<p onclick="${'alert(1)'}"></p>`],
    ['a style', () => html`<p style="${'background:url(https://x.example)'}"></p>`],
    ['fixed markup with a value', () => fixedMarkup(Object.assign(['<b>', '</b>'], { raw: ['<b>', '</b>'] }), 'x' as never)],
    ['a tag name', () => html`<${'script'}>x</p>`],
    ['a closing tag name', () => html`<p>x</${'p'}>`],
    ['an attribute name', () => html`<p ${'onclick'}="alert(1)"></p>`],
    ['part of an attribute name', () => html`<p data-${'x onclick'}="1"></p>`],
    ['an attribute after a quoted one', () => html`<p title="a" ${'hidden'}></p>`],
    ['style sheet content', () => html`<style>p { color: ${'red'} }</style>`],
    ['script content', () => html`<SCRIPT type="module">const a = '${'x'}';</SCRIPT>`],
    ['script content after a tag inside it', () => html`<script>document.write('<p>');${'x'}</script>`],
  ])('refuses a value as %s', (_, build) => {
    expect(build).toThrow(TypeError);
  });
});
