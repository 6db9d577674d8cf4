import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function DialogueByIdRoute() {
  return <PlaceholderScreen route="dialogue/[id]" />;
}
