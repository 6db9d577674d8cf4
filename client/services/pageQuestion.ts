// A question asked inside the page, for callers that must tell the cancel button from a question
// closed without a choice: the browser's own prompt answers both as "cancel".

/** The confirm button, the cancel button, or closed without a choice (Escape, a press beside it). */
export type QuestionAnswer = 'confirm' | 'cancel' | 'dismiss';

export interface PageQuestionOptions {
  title: string;
  message: string;
  confirmLabel: string;
  cancelLabel: string;
}

export interface PageQuestion {
  readonly answer: Promise<QuestionAnswer>;
  /** Takes the question away unanswered (it is then dismissed). */
  close(): void;
}

let questionCount = 0;

function element<K extends keyof HTMLElementTagNameMap>(tag: K, style: Partial<CSSStyleDeclaration>, text?: string): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  Object.assign(node.style, style);
  if (text !== undefined) node.textContent = text;
  return node;
}

function button(label: string, value: 'confirm' | 'cancel'): HTMLButtonElement {
  const node = element('button', {
    font: 'inherit',
    fontWeight: value === 'confirm' ? '700' : '500',
    padding: '8px 14px',
    borderRadius: '8px',
    border: '1px solid currentColor',
    background: value === 'confirm' ? 'CanvasText' : 'transparent',
    color: value === 'confirm' ? 'Canvas' : 'CanvasText',
    cursor: 'pointer',
  }, label);
  node.type = 'button';
  node.value = value;
  node.dataset.answer = value;
  return node;
}

/**
 * Shows a modal question over the page, with its two labelled buttons; null where the page
 * cannot show one. Texts go in as text, never as markup.
 */
export function askInPage({ title, message, confirmLabel, cancelLabel }: PageQuestionOptions): PageQuestion | null {
  if (typeof document === 'undefined' || typeof HTMLDialogElement === 'undefined') return null;
  const dialog = element('dialog', {
    padding: '0',
    border: 'none',
    borderRadius: '14px',
    maxWidth: 'min(420px, calc(100vw - 32px))',
    colorScheme: 'light dark',
    background: 'Canvas',
    color: 'CanvasText',
    fontFamily: 'system-ui, sans-serif',
    boxShadow: '0 10px 40px rgba(0, 0, 0, 0.35)',
  });
  if (typeof dialog.showModal !== 'function') return null;
  questionCount += 1;
  const titleId = `page-question-title-${questionCount}`;
  const messageId = `page-question-message-${questionCount}`;
  dialog.dataset.testid = 'page-question';
  dialog.setAttribute('aria-labelledby', titleId);
  dialog.setAttribute('aria-describedby', messageId);
  // The whole face of the question: a press on the dialog element itself fell beside it, on the backdrop.
  const face = element('div', { padding: '20px 22px 16px' });
  const heading = element('h2', { margin: '0 0 8px', fontSize: '17px' }, title);
  heading.id = titleId;
  const body = element('p', { margin: '0 0 18px', whiteSpace: 'pre-line', lineHeight: '1.4' }, message);
  body.id = messageId;
  const row = element('div', { display: 'flex', flexWrap: 'wrap', justifyContent: 'flex-end', gap: '10px' });
  const confirm = button(confirmLabel, 'confirm');
  confirm.autofocus = true;
  row.append(button(cancelLabel, 'cancel'), confirm);
  face.append(heading, body, row);
  dialog.append(face);

  let chosen: QuestionAnswer = 'dismiss';
  const answer = new Promise<QuestionAnswer>((resolve) => {
    dialog.addEventListener('close', () => {
      dialog.remove();
      resolve(chosen);
    }, { once: true });
  });
  dialog.addEventListener('click', (event) => {
    const target = event.target;
    if (target === dialog) dialog.close();
    else if (target instanceof HTMLButtonElement && (target.value === 'confirm' || target.value === 'cancel')) {
      chosen = target.value;
      dialog.close();
    }
  });
  // Escape ends the question here and goes no further: the window's own Escape (leave full
  // screen, minimise) must not act on the same press.
  dialog.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    event.stopPropagation();
    dialog.close();
  });
  document.body.append(dialog);
  try {
    dialog.showModal();
  } catch {
    dialog.remove();
    return null;
  }
  return {
    answer,
    close: () => {
      if (dialog.open) dialog.close();
    },
  };
}
