import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useRef } from 'react';
import { describe, expect, it } from 'vitest';
import { useFocusTrap } from './useFocusTrap';

function Page({ layer }: { layer: boolean }) {
  const container = useRef<HTMLDivElement>(null);
  const initial = useRef<HTMLButtonElement>(null);
  useFocusTrap(layer, container, initial);
  return (
    <>
      <button type="button">Vocabulary</button>
      {layer ? (
        <div ref={container}>
          <button type="button" disabled>
            back
          </button>
          <button type="button" ref={initial}>
            next
          </button>
          <button type="button">skip</button>
        </div>
      ) : null}
    </>
  );
}

/** A sheet that focuses itself, with a card over it that holds the keyboard while it shows. */
function Stacked({ sheet, card }: { sheet: boolean; card: boolean }) {
  const sheetRef = useRef<HTMLDivElement>(null);
  const cardRef = useRef<HTMLDivElement>(null);
  useFocusTrap(sheet, sheetRef, sheetRef);
  useFocusTrap(card, cardRef);
  return (
    <>
      <button type="button">opener</button>
      <div ref={sheetRef} role="dialog" tabIndex={-1} aria-label="sheet">
        <button type="button">sheet control</button>
      </div>
      {card ? (
        <div ref={cardRef}>
          <button type="button">card control</button>
        </div>
      ) : null}
    </>
  );
}

/** A modal shown over a screen that it makes inert, where a layer (a tour) may open or be open. */
function ModalOverScreen({ modal, tour }: { modal: boolean; tour: boolean }) {
  const modalRef = useRef<HTMLDivElement>(null);
  const tourRef = useRef<HTMLDivElement>(null);
  useFocusTrap(modal, modalRef);
  useFocusTrap(tour, tourRef);
  return (
    <>
      <div inert={modal}>
        {tour ? (
          <div ref={tourRef}>
            <button type="button">tour next</button>
          </div>
        ) : null}
      </div>
      {modal ? (
        <div ref={modalRef} role="dialog" aria-label="modal">
          <button type="button">close</button>
          <button type="button">look up</button>
        </div>
      ) : null}
    </>
  );
}

describe('focus trap', () => {
  it('moves focus into the layer, cycles Tab inside it, pulls stray focus back, and restores focus when the layer goes', async () => {
    const user = userEvent.setup();
    const { rerender } = render(<Page layer={false} />);
    const behind = screen.getByRole('button', { name: 'Vocabulary' });
    behind.focus();
    rerender(<Page layer />);
    await waitFor(() => expect(document.activeElement).toBe(screen.getByRole('button', { name: 'next' })));

    const presses: Array<[boolean, string]> = [
      [false, 'skip'],
      [false, 'next'],
      [true, 'skip'],
      [true, 'next'],
    ];
    for (const [shift, expected] of presses) {
      await user.tab({ shift });
      expect(document.activeElement?.textContent, `${shift ? 'Shift+' : ''}Tab`).toBe(expected);
    }

    behind.focus();
    expect(document.activeElement?.textContent).toBe('next');

    rerender(<Page layer={false} />);
    await waitFor(() => expect(document.activeElement).toBe(behind));
  });

  it('a layer that is its own first focus keeps it; a layer over it takes the keyboard and hands it back', async () => {
    const user = userEvent.setup();
    const { rerender } = render(<Stacked sheet={false} card={false} />);
    const opener = screen.getByRole('button', { name: 'opener' });
    opener.focus();
    rerender(<Stacked sheet card={false} />);
    const sheet = screen.getByRole('dialog', { name: 'sheet' });
    await waitFor(() => expect(document.activeElement).toBe(sheet));

    rerender(<Stacked sheet card />);
    const cardControl = screen.getByRole('button', { name: 'card control' });
    await waitFor(() => expect(document.activeElement).toBe(cardControl));
    await user.tab();
    expect(document.activeElement).toBe(cardControl);

    rerender(<Stacked sheet card={false} />);
    await waitFor(() => expect(document.activeElement).toBe(sheet));
    await user.tab();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'sheet control' }));
    await user.tab();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'sheet control' }));

    rerender(<Stacked sheet={false} card={false} />);
    await waitFor(() => expect(document.activeElement).toBe(opener));
  });

  it('a layer on a screen made inert by a modal over it leaves the keyboard to the modal, and takes it once the modal goes', async () => {
    const user = userEvent.setup();
    const { rerender } = render(<ModalOverScreen modal tour={false} />);
    const close = screen.getByRole('button', { name: 'close' });
    await waitFor(() => expect(document.activeElement).toBe(close));
    rerender(<ModalOverScreen modal tour />);
    for (const expected of ['look up', 'close', 'look up']) {
      await user.tab();
      expect(document.activeElement?.textContent).toBe(expected);
    }
    rerender(<ModalOverScreen modal={false} tour />);
    await waitFor(() => expect(document.activeElement?.textContent).toBe('tour next'));
  });
});
