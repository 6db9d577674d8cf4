import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function PhraseByIdRoute() {
  return <PlaceholderScreen route="phrase/[id]" />;
}
