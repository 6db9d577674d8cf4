import { fireEvent, render, screen } from '@testing-library/react';
import { useRef } from 'react';
import { describe, expect, it } from 'vitest';
import { useFocusContainment } from './useFocusContainment';

function Page({ layer }: { layer: boolean }) {
  const container = useRef<HTMLDivElement>(null);
  const initial = useRef<HTMLButtonElement>(null);
  useFocusContainment(layer, container, initial);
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

describe('focus containment', () => {
  it('moves focus into the layer, cycles Tab inside it, pulls stray focus back, and restores focus when the layer goes', () => {
    const { rerender } = render(<Page layer={false} />);
    const behind = screen.getByRole('button', { name: 'Vocabulary' });
    behind.focus();
    rerender(<Page layer />);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'next' }));

    const presses: Array<[boolean, string]> = [
      [false, 'skip'],
      [false, 'next'],
      [true, 'skip'],
      [true, 'next'],
    ];
    for (const [shiftKey, expected] of presses) {
      fireEvent.keyDown(document.activeElement!, { key: 'Tab', shiftKey });
      expect(document.activeElement?.textContent, `${shiftKey ? 'Shift+' : ''}Tab`).toBe(expected);
    }

    behind.focus();
    expect(document.activeElement?.textContent).toBe('next');

    rerender(<Page layer={false} />);
    expect(document.activeElement).toBe(behind);
  });
});
